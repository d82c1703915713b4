#pragma once
// Every callback the platform runs (listeners, timers, tween completions) runs guarded: an
// exception never unwinds into the loop. It reaches the one unhandled-error handler with its
// message and the context it was raised in, and the loop carries on.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

struct UnhandledError {
  std::string message;
  std::string context;  // what was running: "timer", "touch listener", "tween onComplete", ...
};

using UnhandledErrorHandler = std::function<void(const UnhandledError&)>;

// The default handler logs "ERROR". Returns the previous handler.
UnhandledErrorHandler setUnhandledErrorHandler(UnhandledErrorHandler handler);
void reportUnhandledError(std::string_view context, std::string_view message);

// Runs fn; an exception is reported and a value-initialised result returned instead.
template <class Fn>
auto guarded(std::string_view context, Fn&& fn) -> std::invoke_result_t<Fn> {
  using R = std::invoke_result_t<Fn>;
  try {
    return std::forward<Fn>(fn)();
  } catch (const std::exception& e) {
    reportUnhandledError(context, e.what());
  } catch (...) {
    reportUnhandledError(context, "unknown exception");
  }
  if constexpr (!std::is_void_v<R>) return R{};
}

}  // namespace platform
