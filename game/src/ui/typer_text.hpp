#pragma once
// The typewriter text of story dialogue, tutorials and result captions: a text that shows one
// more byte of its (pre-wrapped) text at every tick, padded with blanks to its full length so
// that centred and right-aligned texts stay put while they type. A tick that falls inside a
// multi-byte character shows the text up to the character before, so no character is cut.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/colors.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/timer.hpp"

namespace vostrel::ui {

struct TypingOptions {
  std::optional<std::string> text{};  // else the target's own text; empty types "."
  double time = 1000;                 // ms for the whole text
  std::optional<double> dt{};         // ms per byte; wins over `time`
  int wrapAt = 49;                    // line length in bytes
  // Windows Phone types nothing: one tick, a tick's time after the start, shows the whole text
  // (callers pass the build info's isWinPhone).
  bool allAtOnce = false;
  std::function<void()> onComplete{};
};

// The new text object's own options; it starts with an empty text.
struct TypedTextOptions {
  double x = 0, y = 0;
  std::string font{};  // empty: the text font
  double fontSize = 14;
  double width = 0, height = 0;
  platform::TextAlign align = platform::TextAlign::Left;
  std::optional<ColorValue> color{};
};

namespace detail {
struct Typing;
}

// The text being typed, and the way to finish it at once.
class TyperText {
 public:
  explicit TyperText(std::shared_ptr<detail::Typing> typing) : typing_(std::move(typing)) {}

  // Null once the text has left the display.
  platform::Text* text() const;
  const std::string& wrappedText() const;
  // The time between two ticks: dt, or time over the text's bytes, and never below 20 ms.
  double tickMs() const;

  // Stops the ticks, shows the whole text and calls onComplete, also when the typing has
  // already ended, so onComplete then runs a second time. Does nothing once the text has gone.
  void complete();

 private:
  std::shared_ptr<detail::Typing> typing_;
};

// Types into a new text on top of `parent`. onComplete must not hold the TyperText itself, or
// the two keep each other alive; the timers must outlive every call of complete().
TyperText typer(platform::Timers& timers, platform::Group& parent,
                const TypedTextOptions& textOptions, TypingOptions options);
// Types into an existing text, by default its own text; it is blanked at once, so the whole
// text does not stand there until the first tick.
TyperText typer(platform::Timers& timers, platform::Text& target, TypingOptions options);

}  // namespace vostrel::ui
