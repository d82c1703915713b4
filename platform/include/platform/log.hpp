#pragma once
// Tagged logging: every line starts with a tag ("SYSTEM", "INFO", "WARN", "ERROR", "DEBUG" or
// a module's name). The whole log can be silenced, and a sink can replace stderr (the on-screen
// console of developer builds, or a test that wants to read what was logged).
//
// Taps hear every line before it is written, silenced or not: the analytics service turns
// "ERROR" lines into error reports even in builds that write nothing.
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

using LogSink = std::function<void(std::string_view tag, std::string_view message)>;
using LogTap = LogSink;

void log(std::string_view tag, std::string_view message);
void setLogEnabled(bool enabled);
bool logEnabled();
// Replaces the output; an empty sink restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);
// The default output, "TAG<tab>message" on stderr: for a sink that passes lines on.
void writeLogToStderr(std::string_view tag, std::string_view message);

// Taps are called in the order added, on the thread that logs. A tap that logs is not called
// again for its own lines. Returns an id for removeLogTap; 0 for an empty tap.
int addLogTap(LogTap tap);
void removeLogTap(int id);
// Whether any line is wanted: the log is enabled, or a tap listens.
bool logWanted();

namespace detail {
template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;
}  // namespace detail

// One logged value as text: an empty optional and a null JSON value write "nil" (a missing
// value, as the scripting print wrote it); JSON is written compact, invalid UTF-8 replaced
// rather than thrown on, since logging never fails.
template <class T>
void writeLogValue(std::ostream& out, const T& value) {
  if constexpr (detail::kIsOptional<T>) {
    if (value) {
      writeLogValue(out, *value);
    } else {
      out << "nil";
    }
  } else if constexpr (requires {
                         value.is_null();
                         value.dump(-1, ' ', false, T::error_handler_t::replace);
                       }) {
    if (value.is_null()) {
      out << "nil";
    } else {
      out << value.dump(-1, ' ', false, T::error_handler_t::replace);
    }
  } else {
    out << value;
  }
}

// print("TAG", a, b, c): the values joined by tabs, like the scripting print the game was
// designed around.
template <class... Args>
void print(std::string_view tag, const Args&... args) {
  if (!logWanted()) return;
  std::ostringstream out;
  bool first = true;
  ((out << (first ? "" : "\t"), writeLogValue(out, args), first = false), ...);
  log(tag, out.str());
}

}  // namespace platform
