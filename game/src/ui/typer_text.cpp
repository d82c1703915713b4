/*
 * Types a text by replacing the target's whole string at each timer tick. start() fixes the
 * wrapped text and the tick length up front, then hands both to a Typing record shared by the
 * timer's callback and the returned TyperText. That sharing lets the typing go on when the caller
 * drops the handle, and lets complete() cancel the ticks. Both typer() overloads end in start().
 */
#include "ui/typer_text.hpp"

#include <algorithm>

#include "core/fonts.hpp"
#include "util/patches_tags.hpp"
#include "ui/typer_wrap.hpp"
#include "util/xstring.hpp"

namespace vostrel::ui {

namespace detail {
struct Typing {
  platform::Timers& timers;
  platform::Ref<platform::Text> text;
  std::string wrapped;
  double tickMs = 0;
  std::function<void()> onComplete;
  platform::TimerHandle ticks;
};
}  // namespace detail

namespace {

constexpr double kMinTickMs = 20;

// The first `bytes` bytes, less any character they would cut, then blanks to the full length.
std::string typedPart(const std::string& wrapped, std::size_t bytes) {
  // With "aéb", 4 bytes long, a count of 2 falls inside the é, so this gives "a" and the next step
  // adds three blanks.
  std::string shown(xstring::utf8ByteSub(wrapped, bytes));
  shown.append(wrapped.size() - shown.size(), ' ');
  return shown;
}

TyperText start(platform::Timers& timers, platform::Text& text, TypingOptions options) {
  std::string source = options.text ? std::move(*options.text) : text.text();
  // Keeps the length above zero, as the division below needs.
  if (source.empty()) source = ".";
  // 1000 ms over 40 bytes gives 25 ms a tick. Over 100 bytes it would give 10, which is raised to
  // 20, so the typing then takes about 2000 ms. A given dt has the same floor.
  const double tick =
      std::max(options.dt ? *options.dt : options.time / double(source.size()), kMinTickMs);
  auto typing = std::make_shared<detail::Typing>(detail::Typing{
      timers, text, wrapTyped(source, options.wrapAt), tick, std::move(options.onComplete), {}});
  // Must come after the source is taken, since that may be this text's own string.
  text.setText("");

  // Counts the wrapped bytes, while the tick length came from the source before wrapping.
  const int ticks = options.allAtOnce ? 1 : static_cast<int>(typing->wrapped.size());
  // Tied to the text: once it has gone the ticks stop, onComplete included.
  typing->ticks = timers.start(
      tick,
      [typing, last = static_cast<std::size_t>(ticks)](const platform::TimerEvent& event) {
        platform::Text* shown = typing->text.get();
        if (!shown) return;
        const auto count = static_cast<std::size_t>(event.count);
        // With allAtOnce last is 1, so the first tick already goes past this branch to the whole
        // text.
        if (count < last) {
          shown->setText(typedPart(typing->wrapped, count));
          return;
        }
        shown->setText(typing->wrapped);
        if (typing->onComplete) typing->onComplete();
      },
      ticks, text.lifetime().watch());
  return TyperText(std::move(typing));
}

}  // namespace

platform::Text* TyperText::text() const { return typing_->text.get(); }
const std::string& TyperText::wrappedText() const { return typing_->wrapped; }
double TyperText::tickMs() const { return typing_->tickMs; }

// The ticks are cancelled before the whole text is set, or a later one would put a partial text
// back.
void TyperText::complete() {
  platform::Text* shown = typing_->text.get();
  if (!shown) return;
  if (typing_->timers.running(typing_->ticks)) typing_->timers.cancel(typing_->ticks);
  shown->setText(typing_->wrapped);
  if (typing_->onComplete) typing_->onComplete();
}

TyperText typer(platform::Timers& timers, platform::Group& parent,
                const TypedTextOptions& textOptions, TypingOptions options) {
  platform::TextOptions made;
  made.font = textOptions.font.empty() ? std::string(fonts().text) : textOptions.font;
  made.fontSize = textOptions.fontSize;
  made.width = textOptions.width;
  made.height = textOptions.height;
  made.align = textOptions.align;
  platform::Text& text = make<platform::Text>(parent, std::move(made));
  text.x = textOptions.x;
  text.y = textOptions.y;
  if (textOptions.color) text.setFillColor(hexColor(*textOptions.color));
  return start(timers, text, std::move(options));
}

TyperText typer(platform::Timers& timers, platform::Text& target, TypingOptions options) {
  return start(timers, target, std::move(options));
}

}  // namespace vostrel::ui
