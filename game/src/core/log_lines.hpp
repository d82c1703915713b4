#pragma once
// How a logged line reads on an on-screen console (the developer console and the test
// application's): the level its tag routes it to, that level's threshold and colour, and the
// line itself, stamped with the local minutes and seconds.
#include <cstddef>
#include <ctime>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/display/color.hpp"
#include "platform/log.hpp"

namespace vostrel::log_lines {

enum class Level { Error, Warn, Info, Print, Debug };

struct LevelRule {
  int threshold;  // written while the console's level is at least this
  platform::Color color;
};

inline constexpr int kDefaultLevel = 5;
// A line past this many bytes is cut there and marked.
inline constexpr std::size_t kMaxLineBytes = 20000;
inline constexpr std::string_view kTooLong = "... [TOO LONG]";

LevelRule ruleOf(Level level);
// By the exact text of the tag: "SYSTEM" and "INFO" info, "ERROR" error, "WARN" warn, "DEBUG"
// debug, anything else (a lower-case "info" too) print.
Level levelOfTag(std::string_view tag);

// The values each after one blank: " a b c"; nothing for no values.
template <class... Values>
std::string valuesText(const Values&... values) {
  std::ostringstream out;
  ((out << ' ', platform::writeLogValue(out, values)), ...);
  return out.str();
}

// The text of a line the log handed on as tag and message: the tag and each of print's values
// after a blank (its tabs become blanks). An empty tag with no message is a call without values.
std::string loggedText(std::string_view tag, std::string_view message);

// "%M:%S" of the local time.
std::string minutesAndSeconds(const std::tm& local);

// The shown line: the minutes and seconds, one blank, the text, as one paragraph (carriage
// returns and line feeds become blanks), cut past kMaxLineBytes.
std::string stampedLine(const std::tm& local, std::string_view text);

}  // namespace vostrel::log_lines
