/*
 * Builds readable stack texts and uses them for failed assertions and for failures caught by
 * protectedCall. Both paths go through getStack, which captures raw frames, drops the helpers' own
 * and passes the rest through readableFrame. Each caller's skip count matches the number of helper
 * functions between it and the code of interest, so adding or removing a helper means changing
 * that number.
 */
#include "util/patches_assert.hpp"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include "platform/log.hpp"

namespace vostrel {
namespace {

constexpr int kMaxFrames = 48;

// backtrace_symbols gives "file(mangled+0x1f) [0xaddr]"; the mangled name, where there is one,
// reads better demangled.
std::string readableFrame(std::string_view frame) {
  const auto open = frame.find('(');
  const auto plus = frame.find('+', open);
  // "game(+0x1f)" has a plus right after the parenthesis and so no name to demangle; such a frame
  // is returned as it came.
  if (open == std::string_view::npos || plus == std::string_view::npos || plus == open + 1) {
    return std::string(frame);
  }
  // Copied because __cxa_demangle needs a terminated string. "game(_Z3foov+0x1f)" becomes
  // "game(foo()+0x1f)".
  const std::string mangled(frame.substr(open + 1, plus - open - 1));
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
  if (status != 0 || !name) return std::string(frame);
  return std::string(frame.substr(0, open + 1)) + name.get() + std::string(frame.substr(plus));
}

}  // namespace

std::string getStack(int skip) {
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  const int first = 1 + (skip > 0 ? skip : 0);  // getStack's own frame, then what was asked
  if (count <= first) return "no stack";
  // The array and its strings are one malloc block, so a single free of the array releases
  // everything.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count),
                                                       &std::free);
  if (!symbols) return "no stack";
  std::string text = "stack traceback:";
  for (int i = first; i < count; ++i) text.append("\n\t").append(readableFrame(symbols.get()[i]));
  return text;
}

void printStack() { platform::log("DEBUG", getStack(1)); }

namespace detail {

void failAssertion(std::string_view message, const std::source_location& where) {
  std::string text(message);
  text.append("\n\tat ")
      .append(where.file_name())
      .append(":")
      .append(std::to_string(where.line()))
      .append(" in ")
      .append(where.function_name())
      .append("\n")
      .append(getStack(2));  // from the code that asserted on
  throw AssertionError(text);
}

void logCallFailure(std::string_view message) {
  // Runs inside protectedCall's handler, after unwinding: the stack shows who made the protected
  // call, not where the exception was thrown.
  platform::print("ERROR", "pcall error", message, getStack(2));
}

}  // namespace detail

}  // namespace vostrel
