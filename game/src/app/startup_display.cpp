/*
 * Draws the splash and the download gauge on the runtime's stage, each inside one group that its
 * destructor removes. A splash goes from the card to a cover laid over it, then loses the card,
 * then fades as a whole. Its raw pointers double as its state: null means the piece is gone or
 * never came, and the methods test them before acting.
 */
#include "app/startup_display.hpp"

#include <cstdio>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "platform/display/shapes.hpp"
#include "platform/timer.hpp"

namespace vostrel::app {
namespace {

constexpr std::uint32_t kCardColour = 0xFFFFFF;
constexpr std::uint32_t kCardTitleColour = 0x1A1A1A;
constexpr double kCardTitleSize = 44;
constexpr std::string_view kCardTitle = "V-Ostrel";

}  // namespace

std::string progressText(int rate) {
  // The longest int takes 11 characters, so with 17 before it, 2 after it and the terminator, 31
  // of the 40 bytes are used at most.
  char text[40];
  std::snprintf(text, sizeof text, "Updating Assets: %2d %%", rate);
  return text;
}

CoverDay coverDay(std::int64_t unixSeconds) {
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  // tm_yday counts from 0: second 0 of 1970 gives day "1", so "1coverImage.png" and "r=1.0".
  const std::string day = std::to_string(utc.tm_yday + 1);
  return {day + "coverImage.png", "r=" + day + "." + std::to_string(utc.tm_hour)};
}

Splash::Splash(platform::Runtime& runtime) : runtime_(runtime) {
  const platform::Bounds screen = runtime.screenBounds();
  group_ = &runtime.stage().add<platform::Group>();
  group_->x = screen.centre().x;
  group_->y = screen.centre().y;
  auto& card = group_->add<platform::Rect>(screen.width(), screen.height());
  card.setFillColor(hexColor(kCardColour));
  card_ = &card;
  auto& title = group_->add<platform::Text>(platform::TextOptions{
      .text = std::string(kCardTitle), .font = std::string(fonts().text),
      .fontSize = kCardTitleSize, .align = platform::TextAlign::Center});
  title.setFillColor(hexColor(kCardTitleColour));
  title_ = &title;
}

void Splash::showCover(std::shared_ptr<const platform::Texture> picture) {
  // A picture may arrive late or twice: after the fade there is no group to hold it, and a second
  // cover would lie over the first.
  if (!group_ || cover_ || !picture) return;
  auto& cover = group_->add<platform::Image>(std::move(picture), kCoverWidth, kCoverHeight);
  cover.alpha = 0;
  cover_ = &cover;
  runtime_.tweens().to(cover, {{platform::Property::Alpha, 1}}, {.time = kCoverFadeInMs});
}

void Splash::dropCard() {
  // Without a cover the card is all the splash has, so it stays.
  if (!cover_) return;
  if (card_) card_->removeSelf();
  if (title_) title_->removeSelf();
  card_ = nullptr;
  title_ = nullptr;
}

Splash::~Splash() {
  // Ended before the group goes, so a fade still under way finds its watch dead and leaves the
  // destroyed splash alone.
  lifetime_.end();
  if (group_) group_->removeSelf();
}

void Splash::fadeOut(std::function<void()> onFaded) {
  if (!group_) {
    runtime_.timers().start(
        kFadeDelayMs + kFadeMs,
        [onFaded = std::move(onFaded)](const platform::TimerEvent&) { onFaded(); }, 1,
        lifetime_.watch());
    return;
  }
  runtime_.tweens().to(*group_, {{platform::Property::Alpha, 0}},
                       {.time = kFadeMs,
                        .delay = kFadeDelayMs,
                        .onComplete =
                            [this, alive = lifetime_.watch(),
                             onFaded = std::move(onFaded)](platform::DisplayObject&) {
                              // `this` may be gone by now; the watch is a captured copy, so it can
                              // be asked before any member is touched.
                              if (!alive.alive()) return;
                              group_->removeSelf();
                              group_ = nullptr;
                              // All pointers are cleared before the callback, so inside it shown()
                              // and coverShown() are already false and a late showCover does
                              // nothing.
                              card_ = title_ = cover_ = nullptr;
                              onFaded();
                            }});
}

ProgressDisplay::ProgressDisplay(platform::Runtime& runtime, assets::AssetManager& assets) {
  const platform::Bounds screen = runtime.screenBounds();
  group_ = &runtime.stage().add<platform::Group>();
  group_->x = screen.centre().x;
  group_->y = screen.centre().y + kBelowCentre;
  text_ = &group_->add<platform::Text>(platform::TextOptions{
      .text = progressText(0), .font = std::string(fonts().calculator), .fontSize = kTextSize,
      .align = platform::TextAlign::Center});
  text_->setFillColor(hexColor(colors::yellowDark));
  bar_ = &ui::makeBar(*group_, assets, runtime.tweens(), screen.width(), 0,
                      {.y = kBarBelowText, .xScale = -1, .color = ColorValue(kBarColour)});
  group_->isVisible = false;
}

ProgressDisplay::~ProgressDisplay() { group_->removeSelf(); }

void ProgressDisplay::show(int rate) {
  group_->isVisible = true;
  text_->setText(progressText(rate));
  // Dividing by 100.0 keeps the fraction: 45 gives 0.45, where whole-number division would give 0
  // for every rate below 100.
  bar_->setRatio(rate / 100.0, 0);
}

std::string ProgressDisplay::text() const { return text_->text(); }

}  // namespace vostrel::app
