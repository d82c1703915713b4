/*
 * Asks the runtime to quit, or returns without touching it on a simulator.
 */
#include "util/patches_app.hpp"

namespace vostrel {

void killApp(platform::Runtime& runtime, bool simulator) {
  if (simulator) return;
  runtime.quit(1);
}

}  // namespace vostrel
