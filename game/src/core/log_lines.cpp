/*
 * Turns a tag and message from the log into what a console shows. The tag leads through levelOfTag
 * to a level and through ruleOf to its threshold and colour, while loggedText joins both texts and
 * stampedLine adds the time and limits the length. No state is kept between calls.
 */
#include "core/log_lines.hpp"

#include <algorithm>
#include <array>

namespace vostrel::log_lines {
namespace {

constexpr platform::Color kRed{1, 0, 0, 1};
constexpr platform::Color kYellow{1, 1, 0, 1};
constexpr platform::Color kGreen{0, 1, 0, 1};
constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr platform::Color kCyan{0, 1, 1, 1};

struct TagRoute {
  std::string_view tag;
  Level level;
};
constexpr std::array kTagRoutes{TagRoute{"SYSTEM", Level::Info}, TagRoute{"INFO", Level::Info},
                                TagRoute{"ERROR", Level::Error}, TagRoute{"WARN", Level::Warn},
                                TagRoute{"DEBUG", Level::Debug}};

}  // namespace

LevelRule ruleOf(Level level) {
  switch (level) {
    case Level::Error:
      return {0, kRed};
    case Level::Warn:
      return {1, kYellow};
    case Level::Info:
      return {3, kGreen};
    case Level::Debug:
      return {4, kCyan};
    case Level::Print:
      break;
  }
  // Print shares Debug's threshold and differs only in colour.
  return {4, kWhite};
}

Level levelOfTag(std::string_view tag) {
  for (const TagRoute& route : kTagRoutes) {
    if (route.tag == tag) return route.level;
  }
  return Level::Print;
}

std::string loggedText(std::string_view tag, std::string_view message) {
  if (tag.empty() && message.empty()) return {};
  std::string text;
  text.reserve(tag.size() + message.size() + 2);
  text.append(" ").append(tag);
  if (!message.empty()) {
    text.append(" ");
    const std::size_t from = text.size();
    text.append(message);
    // Starts at the message, so a tab inside the tag stays.
    std::replace(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), '\t', ' ');
  }
  return text;
}

std::string minutesAndSeconds(const std::tm& local) {
  std::array<char, 8> text{};
  const std::size_t size = std::strftime(text.data(), text.size(), "%M:%S", &local);
  return std::string(text.data(), size);
}

std::string stampedLine(const std::tm& local, std::string_view text) {
  std::string line = minutesAndSeconds(local);
  line.append(" ");
  // The stamp and blank take six bytes, so 19994 bytes of text just fit. A longer text still
  // pushes the line past the limit here, which is how the size test below notices the cut.
  line.append(text.substr(0, kMaxLineBytes));  // no more of a long text can show
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  if (line.size() > kMaxLineBytes) {
    line.resize(kMaxLineBytes);
    // The mark comes on top of the limit.
    line.append(kTooLong);
  }
  return line;
}

}  // namespace vostrel::log_lines
