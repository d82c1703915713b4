/*
 * Keeps one process-wide handler and passes reported errors to it, falling back to an ERROR log
 * line when none is set or when a report is already being handled.
 */
#include "platform/guard.hpp"

#include "platform/log.hpp"

namespace platform {
namespace {
UnhandledErrorHandler gHandler;
bool gReporting = false;
}  // namespace

UnhandledErrorHandler setUnhandledErrorHandler(UnhandledErrorHandler handler) {
  UnhandledErrorHandler previous = std::move(gHandler);
  gHandler = std::move(handler);
  return previous;
}

void reportUnhandledError(std::string_view context, std::string_view message) {
  // A handler that fails itself must not recurse into itself.
  if (!gHandler || gReporting) {
    log("ERROR", std::string("unhandled error in ").append(context).append(": ").append(message));
    return;
  }
  gReporting = true;
  try {
    gHandler(UnhandledError{std::string(message), std::string(context)});
  } catch (...) {
    log("ERROR", "the unhandled-error handler failed");
  }
  // Reached after a throw too, since the catch swallows it; otherwise later reports would go only
  // to the log.
  gReporting = false;
}

}  // namespace platform
