/*
 * Runs the stored start-up, latches the first failure and emits system events through one signal,
 * on a single instance shared process-wide.
 */
#include "core/root.hpp"

#include <utility>

namespace vostrel {

bool Root::init() {
  if (!init_) return false;
  init_();
  return true;
}

bool Root::markFailure() {
  if (hadFailure_) return false;
  hadFailure_ = true;
  return true;
}

void Root::dispatchSystem(std::string type, std::string url) {
  system.emit(platform::SystemEvent{std::move(type), std::move(url)});
}

Root& root() {
  static Root instance;
  return instance;
}

}  // namespace vostrel
