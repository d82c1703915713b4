#pragma once
// Tagged logging: every line starts with a tag ("SYSTEM", "INFO", "WARN", "ERROR", "DEBUG" or
// a module's name). The whole log can be silenced, and a sink can replace stderr (the on-screen
// console of developer builds, or a test that wants to read what was logged).
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace platform {

using LogSink = std::function<void(std::string_view tag, std::string_view message)>;

void log(std::string_view tag, std::string_view message);
void setLogEnabled(bool enabled);
bool logEnabled();
// Replaces the output; an empty sink restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

// print("TAG", a, b, c): the values joined by tabs, like the scripting print the game was
// designed around.
template <class... Args>
void print(std::string_view tag, const Args&... args) {
  if (!logEnabled()) return;
  std::ostringstream out;
  bool first = true;
  ((out << (first ? "" : "\t") << args, first = false), ...);
  log(tag, out.str());
}

}  // namespace platform
