/*
 * Keeps a scroll view and a button on the stage and adds one text object for each line that passes
 * the level test. The stage holds these objects, and the console keeps plain pointers to them.
 * nextTop_ grows with every line and trimmed_ with every line dropped, so their difference is the
 * height still in use. After disable the pointers are null, and the disabled_ tests keep the other
 * methods away from them.
 */
#include "dev/console.hpp"

#include <algorithm>
#include <utility>

namespace vostrel::dev {
namespace {

constexpr double kButtonY = 20;
constexpr platform::Color kButtonColor{0, 0, 0, 0.5};
constexpr platform::Color kButtonLabelColor{0, 1, 0, 1};
constexpr double kButtonLabelSize = 14;

}  // namespace

Console::Console(platform::Runtime& runtime, std::function<std::tm()> localNow,
                 ConsoleOptions options)
    : runtime_(runtime),
      localNow_(std::move(localNow)),
      font_(std::move(options.font)),
      fontSize_(options.fontSize),
      level_(options.level) {
  const platform::Bounds screen = runtime_.screenBounds();
  width_ = screen.width();
  height_ = options.height.value_or(screen.height());
  platform::Group& stage = runtime_.stage();

  platform::ScrollViewStyle style;
  style.background = platform::Color::black();
  view_ = &stage.add<platform::ScrollView>(
      runtime_, style,
      platform::ScrollViewOptions{.width = width_, .height = height_, .horizontal = false});
  view_->x = screen.xMin;
  view_->y = screen.yMin;
  view_->isVisible = false;
  page_ = &view_->content().add<platform::Group>();

  activator_ = &stage.add<platform::Group>();
  activator_->x = options.x.value_or(screen.xMin + width_ / 2);
  activator_->y = options.y.value_or(kButtonY);
  auto& button = activator_->add<platform::Circle>(kButtonRadius);
  button.setFillColor(kButtonColor);
  button.touch.add([this](const platform::TouchEvent& event) {
    if (event.phase == platform::TouchPhase::Began) toggle();
    return true;
  });
  auto& label = activator_->add<platform::Text>(
      platform::TextOptions{.text = "L", .fontSize = kButtonLabelSize});
  label.setFillColor(kButtonLabelColor);
  // Comes last because writing a line needs both the view and its page.
  info("start");
}

Console::~Console() {
  // Null after disable, which has already taken both off the stage.
  if (view_) view_->removeSelf();
  if (activator_) activator_->removeSelf();
}

void Console::log(log_lines::Level level, std::string_view text) {
  const log_lines::LevelRule rule = log_lines::ruleOf(level);
  // A level equal to the threshold is still written.
  if (level_ < rule.threshold) return;
  write(text, rule.color);
}

void Console::write(std::string_view text, platform::Color color) {
  if (disabled_) return;
  auto& line = page_->add<platform::Text>(
      platform::TextOptions{.text = log_lines::stampedLine(localNow_(), text),
                            .font = font_,
                            .fontSize = fontSize_,
                            .width = width_});
  line.anchorX = line.anchorY = 0;
  line.y = nextTop_;
  line.setFillColor(color);
  // The height is known only once the text is laid out at the view's width, as a wrapped line is
  // taller. Heights 10, 20, 10 give tops 0, 10, 30.
  nextTop_ += line.height();
  ++numLogEntries_;
  lines_.push_back(&line);
  // One line comes in per call, so dropping one is enough to hold the count at kKeptLines.
  if (lines_.size() > kKeptLines) dropOldest();
  // Set after any drop, so that trimmed_ is up to date, and never less than the view's own height.
  view_->setScrollHeight(std::max(height_, totalHeight()));
}

void Console::dropOldest() {
  platform::Text* oldest = lines_.front();
  lines_.pop_front();
  trimmed_ += oldest->height();
  oldest->removeSelf();
  page_->y = -trimmed_;
}

void Console::show() {
  if (disabled_) return;
  visible_ = true;
  view_->isVisible = true;
  scrollToBottom();
}

void Console::hide() {
  if (disabled_) return;
  visible_ = false;
  view_->isVisible = false;
}

void Console::toggle() {
  if (disabled_) return;
  visible_ = !visible_;
  view_->isVisible = visible_;
  scrollToBottom();
}

void Console::scrollToBottom() { view_->scrollTo({0, view_->maxScrollPosition().y}, kScrollDownMs); }

void Console::toFront() {
  if (disabled_) return;
  view_->toFront();
  activator_->toFront();
}

void Console::disable() {
  if (disabled_) return;
  // From here on write returns early, so log calls may go on but add nothing and do not count.
  disabled_ = true;
  visible_ = false;
  view_->removeSelf();
  activator_->removeSelf();
  view_ = nullptr;
  page_ = nullptr;
  activator_ = nullptr;
  // These pointers are to texts inside the view that has just been removed.
  lines_.clear();
}

}  // namespace vostrel::dev
