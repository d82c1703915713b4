// The battle display's HUD: the boost bar with its tool tip, the ability help line and the HUD
// layer's fades.
#include <array>
#include <memory>
#include <utility>

#include "battle/view/battle_display_presenter.hpp"
#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/display/text.hpp"
#include "platform/easing.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;
namespace easing = platform::easing;

// With icons 25 wide and columns 45 apart, 20 units remain between two icons for the counter's
// number; rows 27 apart leave a gap of 2.
constexpr double kBoostIconSize = 25;
constexpr double kBoostFontSize = 12;
constexpr double kBoostColumn = 45;
constexpr double kBoostRow = 27;
constexpr double kBoostMargin = 4;
constexpr double kGreyAlpha = 0.5;
constexpr double kHelpFontSize = 11;
constexpr double kHelpBottomGap = 10;
constexpr double kHelpTextInset = 10;
constexpr double kBoostPopEaseAbove = 1;  // a swell past 1 springs, a return settles
// The boost bar's counters by kind, in two rows: attack and defense, then speed and health.
constexpr std::array<std::pair<int, int>, 4> kCounterPlace{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
// Listed in the same kind order as kCounterPlace, since one index reads both. Each name also
// completes an asset name, such as "boost-attack", so renaming one needs a picture of that name.
constexpr std::array<const char*, 4> kKindNames{"attack", "defense", "health", "speed"};
constexpr const char* kBoostTip = "These are your boost bonuses at this current position";
constexpr double kTipWidth = 150, kTipHeight = 75, kTipX = 150, kTipY = 50;

}  // namespace


// The completion is timed by after() and not by the tween, so it arrives after ms whatever becomes
// of the tween.
void BattleDisplayPresenter::fadeHud(bool shown, int ms, Completion done) {
  uses_.effects.runtime().tweens().to(*layers_.hud, {{Property::Alpha, shown ? 1.0 : 0.0}},
                                      {.time = static_cast<double>(ms),
                                       .easing = shown ? easing::outQuad : easing::inQuad});
  after(ms, std::move(done));
}

void BattleDisplayPresenter::buildBoostBar() {
  const platform::Bounds screen = uses_.effects.screen();
  platform::Group& bar = layers_.hud->add<platform::Group>();
  // Half an icon is added because the icons are centred on their positions: the first icon's edge
  // then lies kBoostMargin from the screen's corner.
  bar.x = screen.xMin + kBoostMargin + kBoostIconSize / 2;
  bar.y = screen.yMin + kBoostMargin + kBoostIconSize / 2;
  // Index k is the kind minus 1. For k = 2, health, the place is column 1, row 1, so the icon
  // stands at x 45, y 27 within the bar.
  for (std::size_t k = 0; k < boostCounters_.size(); ++k) {
    const auto [column, row] = kCounterPlace[k];
    platform::Image& icon = uses_.effects.assets().newImage(
        bar, assets::AssetClass::Icons, std::string("boost-") + kKindNames[k], kBoostIconSize, kBoostIconSize);
    icon.x = column * kBoostColumn;
    icon.y = row * kBoostRow;
    platform::Text& text = bar.add<platform::Text>(platform::TextOptions{
        .text = "0", .font = std::string(fonts().calculator), .fontSize = kBoostFontSize});
    // Anchored at its left edge, the number starts at the icon's right side and grows away from it
    // as digits are added.
    text.anchorX = 0;
    text.x = icon.x + kBoostIconSize / 2;
    text.y = icon.y;
    boostCounters_[k] = {&icon, &text};
  }
  // Held down, the bar explains itself.
  platform::Rect& pad = bar.add<platform::Rect>(kBoostColumn + kBoostIconSize, kBoostRow + kBoostIconSize);
  // The pad is centred between the four icons. It is 70 wide around x 22.5, so it runs from -12.5
  // to 57.5, the outer edges of the left and right icons.
  pad.x = kBoostColumn / 2;
  pad.y = kBoostRow / 2;
  // The pad is not drawn but still takes touches, which isHitTestable allows for an invisible
  // object.
  pad.isVisible = false;
  pad.isHitTestable = true;
  // The tip's reference is shared because the listener must remember, from one touch event to the
  // next, which window it opened. A second finger put down while the window is up opens no second
  // one.
  pad.touch.add([this, tip = std::make_shared<platform::Ref<ui::ToolTipWindow>>()](const platform::TouchEvent& event) {
    if (event.phase == platform::TouchPhase::Began && !tip->get()) {
      const ui::ToolTip shown =
          uses_.ui.showToolTip({.width = kTipWidth, .height = kTipHeight, .x = kTipX, .y = kTipY});
      shown.content.add<platform::Text>(platform::TextOptions{
          .text = L(kBoostTip), .font = std::string(fonts().calculator), .fontSize = kBoostFontSize,
          .width = kTipWidth - 2 * kBoostMargin, .align = platform::TextAlign::Center});
      *tip = platform::Ref<ui::ToolTipWindow>(shown.window);
    } else if (event.phase == platform::TouchPhase::Ended || event.phase == platform::TouchPhase::Cancelled) {
      // The window may have gone before the finger lifts, so the reference is checked before
      // closing; the reset lets the next press open a new one.
      if (ui::ToolTipWindow* window = tip->get()) window->close();
      tip->reset();
    }
    return true;
  });
}

// Kinds count from 1 and the array from 0, hence kind - 1. A kind out of range is ignored before
// it can index outside the array.
void BattleDisplayPresenter::setBoostCounter(int kind, const BoostCounterLook& look) {
  if (kind < C::BOOSTS::KINDS::ATTACK || kind > C::BOOSTS::KINDS::MAX) return;
  const BoostCounter& counter = boostCounters_[static_cast<std::size_t>(kind - 1)];
  counter.text->setText(look.text);
  counter.icon->setFillColor(look.grey ? hexColor(colors::grey) : platform::Color::white());
  counter.icon->alpha = look.grey ? kGreyAlpha : 1;
}

// A scale of 1.3 springs with outElastic; a return to exactly 1 is not above the limit and settles
// with outCirc. An unknown kind moves nothing, yet the completion still comes after ms, so a
// waiting sequence goes on.
void BattleDisplayPresenter::scaleBoostIcon(int kind, double scale, int ms, Completion done) {
  if (kind >= C::BOOSTS::KINDS::ATTACK && kind <= C::BOOSTS::KINDS::MAX) {
    platform::Image& icon = *boostCounters_[static_cast<std::size_t>(kind - 1)].icon;
    uses_.effects.runtime().tweens().to(
        icon, {{Property::XScale, scale}, {Property::YScale, scale}},
        {.time = static_cast<double>(ms),
         .easing = scale > kBoostPopEaseAbove ? platform::Easing(easing::outElastic)
                                              : platform::Easing(easing::outCirc)});
  }
  after(ms, std::move(done));
}

void BattleDisplayPresenter::showHelpLine(const std::string& text, Completion done) {
  const platform::Bounds screen = uses_.effects.screen();
  platform::Group& line = layers_.hud->add<platform::Group>();
  line.x = screen.centre().x;
  // The line is placed by its centre, so half its height is added to the gap: its lower edge then
  // sits kHelpBottomGap above the bottom of the screen.
  line.y = screen.yMax - kHelpBottomGap - kHelpLineHeight / 2;
  platform::Image& back = uses_.effects.assets().newImage(line, assets::AssetClass::Base, "phaseBannerBack",
                                                          screen.width(), kHelpLineHeight);
  back.alpha = kHelpLineAlpha;
  platform::Text& label = line.add<platform::Text>(platform::TextOptions{
      .text = text, .font = std::string(fonts().text), .fontSize = kHelpFontSize});
  label.setWrapWidth(uses_.effects.runtime().screenBounds().width() - kHelpTextInset);
  label.setAlign(platform::TextAlign::Left);
  // Made transparent before the tween starts, so that the line fades in from nothing.
  line.alpha = 0;
  uses_.effects.runtime().tweens().to(line, {{Property::Alpha, 1}}, {.time = kHelpLineFadeMs});
  helpLine_ = line;
  after(kHelpLineFadeMs, std::move(done));
}

// With no line showing, the completion still waits the full fade time, so callers need not ask
// whether there is one.
void BattleDisplayPresenter::fadeOutHelpLine(Completion done) {
  if (platform::Group* line = helpLine_.get()) {
    uses_.effects.runtime().tweens().to(*line, {{Property::Alpha, 0}},
                                        {.time = kHelpLineFadeMs, .cleanUp = true});
    // The reference is let go as the fade starts, not when it ends: a second call finds no line
    // and starts no second fade.
    helpLine_.reset();
  }
  after(kHelpLineFadeMs, std::move(done));
}

}  // namespace vostrel::battle
