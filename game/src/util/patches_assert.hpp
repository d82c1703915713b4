#pragma once
// Assertions that say where they failed, the stack of the calling code, and a protected call
// that logs what it catches.
//
// Assertions guard programming errors: a failed one raises AssertionError, whose text is the
// message, the code that asserted and the stack. Raised inside a platform callback it reaches
// the unhandled-error handler like any other error.
#include <functional>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vostrel {

class AssertionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The stack of the calling code, one frame a line under "stack traceback:", starting `skip`
// frames above the caller of getStack (by default at the caller's caller); "no stack" when the
// system gives none. Frames of the program itself carry addresses rather than names unless it
// was linked with its symbols exported; the assertion's own location is always exact.
std::string getStack(int skip = 1);
// Logs "DEBUG" and the stack from the caller on.
void printStack();
inline void printTrace() { printStack(); }

namespace detail {
[[noreturn]] void failAssertion(std::string_view message, const std::source_location& where);
}  // namespace detail

// Passes the condition through when it holds, so `auto* a = assertThat(find(id), "No asset:")`
// reads naturally; a false one raises AssertionError.
template <class T>
T assertThat(T&& condition, std::string_view message = "assert()",
             const std::source_location where = std::source_location::current()) {
  if (!static_cast<bool>(condition)) detail::failAssertion(message, where);
  return static_cast<T&&>(condition);
}

namespace detail {

template <class Fn>
bool callable(const Fn& fn) {
  if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn> ||
                requires { std::declval<const Fn&>().target_type(); }) {
    return static_cast<bool>(fn);
  } else {
    return true;
  }
}

void logCallFailure(std::string_view message);

}  // namespace detail

// Risky steps that must not end the operation around them: runs fn(args...) and returns its
// result (true for a void function). A failure is logged ("ERROR", "pcall error", the message
// and the stack here) and comes back as nothing (false); an empty function runs nothing and
// logs nothing. Unlike platform::guarded, failures never reach the unhandled-error handler.
template <class Fn, class... Args>
auto protectedCall(Fn&& fn, Args&&... args) {
  using R = std::invoke_result_t<Fn, Args...>;
  using Result = std::conditional_t<std::is_void_v<R>, bool, std::optional<std::remove_cvref_t<R>>>;
  if (!detail::callable(fn)) return Result{};
  try {
    if constexpr (std::is_void_v<R>) {
      std::invoke(std::forward<Fn>(fn), std::forward<Args>(args)...);
      return true;
    } else {
      return Result(std::invoke(std::forward<Fn>(fn), std::forward<Args>(args)...));
    }
  } catch (const std::exception& e) {
    detail::logCallFailure(e.what());
  } catch (...) {
    detail::logCallFailure("unknown exception");
  }
  return Result{};
}

}  // namespace vostrel
