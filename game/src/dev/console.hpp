#pragma once
// The developer console: every logged line on screen, coloured by its level, in a black scroll
// view over the whole width, and the small "L" button that shows and hides it. One per process,
// kept across reboots.
//
// Lines are written at once and never follow by themselves: the view goes to the bottom only
// when it is shown. The view keeps the last kKeptLines lines (older ones go and the rest move
// up), while numLogEntries() counts every line written.
#include <ctime>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/log_lines.hpp"
#include "platform/display/fonts.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/scroll_view.hpp"

namespace vostrel::dev {

struct ConsoleOptions {
  // The button's centre; by default the screen's horizontal centre and 20.
  std::optional<double> x{};
  std::optional<double> y{};
  std::string font = std::string(platform::Fonts::kTextFamily);
  double fontSize = 8;
  int level = log_lines::kDefaultLevel;
  // The view's height; by default the screen's.
  std::optional<double> height{};
};

class Console {
 public:
  static constexpr std::size_t kKeptLines = 2000;
  static constexpr double kScrollDownMs = 1000;
  static constexpr double kButtonRadius = 15;

  // `localNow` gives the local time each line is stamped with. Writes "start" at info level.
  Console(platform::Runtime& runtime, std::function<std::tm()> localNow, ConsoleOptions options);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // One line of the values (each after a blank; an empty optional or null JSON as "nil"), in
  // the level's colour, when the level reaches the level's threshold.
  template <class... Values>
  void error(const Values&... values) {
    log(log_lines::Level::Error, log_lines::valuesText(values...));
  }
  template <class... Values>
  void warn(const Values&... values) {
    log(log_lines::Level::Warn, log_lines::valuesText(values...));
  }
  template <class... Values>
  void info(const Values&... values) {
    log(log_lines::Level::Info, log_lines::valuesText(values...));
  }
  template <class... Values>
  void print(const Values&... values) {
    log(log_lines::Level::Print, log_lines::valuesText(values...));
  }
  template <class... Values>
  void debug(const Values&... values) {
    log(log_lines::Level::Debug, log_lines::valuesText(values...));
  }
  // A line whose values are already text.
  void log(log_lines::Level level, std::string_view text);
  // Appends one line: stamped, made one paragraph, cut when too long.
  void write(std::string_view text, platform::Color color);

  void show();
  void hide();
  // The view, then the button, above everything else on the screen.
  void toFront();
  void setLevel(int level) { level_ = level; }
  // No more lines, for good; the view and the button leave the screen.
  void disable();

  int level() const { return level_; }
  bool visible() const { return visible_; }
  bool disabled() const { return disabled_; }
  long numLogEntries() const { return numLogEntries_; }
  // Where the next line goes in the view's content.
  double totalHeight() const { return nextTop_ - trimmed_; }
  double consoleFontSize() const { return fontSize_; }
  // The lines the view holds, oldest first.
  const std::deque<platform::Text*>& lines() const { return lines_; }
  // Null once disabled.
  platform::ScrollView* scrollView() const { return view_; }
  platform::Group* activator() const { return activator_; }

 private:
  void toggle();
  void scrollToBottom();
  void dropOldest();

  platform::Runtime& runtime_;
  std::function<std::tm()> localNow_;
  std::string font_;
  double fontSize_;
  int level_;
  double width_;
  double height_;
  platform::ScrollView* view_ = nullptr;
  // Inside the view's content: moved up by the height of the lines dropped, so that the kept
  // lines stay where they were written.
  platform::Group* page_ = nullptr;
  platform::Group* activator_ = nullptr;
  std::deque<platform::Text*> lines_;
  bool visible_ = false;
  bool disabled_ = false;
  long numLogEntries_ = 0;
  double nextTop_ = 0;   // below the last line ever written, on the page
  double trimmed_ = 0;   // the height of the lines dropped
};

}  // namespace vostrel::dev
