/*
 * Shows the health bonus as a gauge with a line of text, and animates it in two separate steps.
 * The constructor places everything relative to one group below the screen's centre; count() then
 * moves the bar and the text to the earned bonus, and flourish() swells and settles the same
 * objects. Both only start tweens and counters and return at once, so the caller has to space the
 * calls. Because later steps run after a delay, they look their objects up again through the refs.
 */
#include "overlays/battle/mission_result/result_health_panel.hpp"

#include <algorithm>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/counter.hpp"
#include "overlays/battle/mission_result/result_plan.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr double kBelowCentre = 130;
constexpr double kBarLength = 240;
constexpr double kBarTallness = 1.5;
constexpr double kBarBackHeight = 6;  // the gauge's own back, before the tallness
constexpr double kOutlineWidth = 1;
constexpr double kOutlineAlpha = 0.3;
constexpr double kCountedOutlineAlpha = 0.5;

constexpr const char* kBonusText = "Health Bonus: +%(xpBonus)d% XP";
constexpr double kTextAboveBar = 16;
constexpr double kTextSize = 16;
constexpr double kTextAlpha = 0.9;

constexpr const char* kBanner = "phaseBannerPerfect";
constexpr double kBannerWidth = 300;
constexpr double kBannerHeight = 110;
constexpr double kBannerAboveText = 50;

constexpr double kCountMs = 1000;

// The perfect flourish: a swell, then the count from 100 to 200 as everything settles back.
constexpr double kSwellMs = 350;
constexpr double kSettleMs = 200;
constexpr double kSwollenScale = 1.25;
// These are absolute scales, not factors on the resting ones: the bar's height goes from 1.5 to
// 2.5, its width from 1 to 1.5.
constexpr double kSwollenBarWidth = 1.5;
constexpr double kSwollenBarHeight = 2.5;
constexpr double kPerfectFrom = 100;
constexpr double kPerfectTo = 200;

// Shared by the built text, the count and the flourish, so the wording stays the same throughout;
// 25 gives "Health Bonus: +25% XP" before translation.
std::string bonusText(int percent) { return L(kBonusText, {{"xpBonus", percent}}); }

}  // namespace

ResultHealthPanel::ResultHealthPanel(const HealthPanelUses& uses, bool perfect) : uses_(uses) {
  auto& group = uses.parent.add<platform::Group>();
  group.x = uses.screen.centre().x;
  group.y = uses.screen.centre().y + kBelowCentre;
  group_ = group;

  // One stroke width is added on each side so that the line frames the bar instead of covering it:
  // 242 wide and 6 × 1.5 + 2 = 11 high.
  auto& outline = group.add<platform::Rect>(kBarLength + 2 * kOutlineWidth,
                                            kBarBackHeight * kBarTallness + 2 * kOutlineWidth);
  outline.setFillColor(platform::Color::clear());
  outline.strokeWidth = kOutlineWidth;
  outline.setStrokeColor(hexColor(colors::grey, kOutlineAlpha));
  outline_ = outline;
  // The negative xScale mirrors the gauge. Every later width tween has to keep the minus sign, or
  // the bar would flip over while it moves.
  bar_ = ui::makeBar(group, uses.assets, uses.tweens, kBarLength, 0,
                      {.x = 0, .xScale = -1, .yScale = kBarTallness, .color = colors::yellow});

  auto& text = group.add<platform::Text>(platform::TextOptions{
      .text = bonusText(0), .font = std::string(fonts().calculator), .fontSize = kTextSize});
  text.y = -kTextAboveBar;
  text.setFillColor(hexColor(colors::yellow));
  text.alpha = kTextAlpha;
  text_ = text;

  // Without a perfect clear banner_ stays empty, which is why flourish() tests it on its own.
  if (!perfect) return;
  auto& banner =
      uses.assets.newImageRect(group, AssetClass::Base, kBanner, kBannerWidth, kBannerHeight);
  banner.y = -kTextAboveBar - kBannerAboveText;
  ui::makeNeon(uses.tweens, banner, uses.random);
  banner_ = banner;
}

void ResultHealthPanel::writeBonus(int percent) {
  if (platform::Text* text = text_.get()) text->setText(bonusText(percent));
}

void ResultHealthPanel::count(double factor, double hpCurrent) {
  if (!bar_) return;
  // The bar shows only the part above 1: a factor of 1.4 fills it to 0.4. The max keeps a factor
  // below 1, including 0, from giving a negative ratio.
  bar_->setRatio(std::max(0.0, factor - 1), kCountMs);
  // Only a factor of exactly 0 leaves the outline faint and grey.
  if (factor != 0) {
    if (platform::Rect* outline = outline_.get()) {
      outline->setStrokeColor(hexColor(colors::yellow, kCountedOutlineAlpha));
    }
  }
  // The counter runs over health, not percent: each value h is turned into a percentage on the way
  // down to 0. The formatter copies factor and hpCurrent because it is still called after count()
  // has returned.
  fx::counter(uses_.effects,
              {.text = text_,
               .initial = hpCurrent,
               .final = 0,
               .time = kCountMs,
               .format = [factor, hpCurrent](double h) {
                 return bonusText(healthBonusPercent(h, hpCurrent, factor));
               }});
}

void ResultHealthPanel::flourish() {
  platform::Text* text = text_.get();
  if (!text || !bar_) return;
  if (platform::Image* banner = banner_.get()) {
    uses_.tween(*banner, {{Property::XScale, kSwollenScale}, {Property::YScale, kSwollenScale}},
                    {.time = kSwellMs, .easing = platform::easing::inBack});
  }
  uses_.tween(*bar_,
                  {{Property::XScale, -kSwollenBarWidth}, {Property::YScale, kSwollenBarHeight}},
                  {.time = kSwellMs, .easing = platform::easing::inBack});
  // Only the text's tween carries the second half. All three swells last 350 ms, so one completion
  // is enough, and settling starts once for everything.
  uses_.tween(
      *text, {{Property::XScale, kSwollenScale}, {Property::YScale, kSwollenScale}},
      {.time = kSwellMs, .easing = platform::easing::inBack,
       .onComplete = [this](platform::DisplayObject&) {
         writeBonus(static_cast<int>(kPerfectTo));
         fx::counter(uses_.effects, {.text = text_,
                                     .initial = kPerfectFrom,
                                     .final = kPerfectTo,
                                     .time = kSettleMs,
                                     .format = [](double value) {
                                       return bonusText(static_cast<int>(value));
                                     }});
         const platform::TweenOptions settle{.time = kSettleMs,
                                             .easing = platform::easing::outBack};
         if (platform::Image* banner = banner_.get()) {
           uses_.tween(*banner, {{Property::XScale, 1}, {Property::YScale, 1}}, settle);
         }
         if (ui::GaugeBar* bar = bar_.get()) {
           // The bar returns to the scales it was built with, −1 and 1.5, not to 1 and 1 like the
           // banner and the text.
           uses_.tween(*bar, {{Property::XScale, -1}, {Property::YScale, kBarTallness}},
                           settle);
         }
         if (platform::Text* shown = text_.get()) {
           uses_.tween(*shown, {{Property::XScale, 1}, {Property::YScale, 1}}, settle);
         }
         uses_.audio.playBoostGreat();
       }});
}

double ResultHealthPanel::barRatio() const {
  // Measures the ray's current width, so a ray 120 wide on the 240 bar reads 0.5; a bar that is
  // gone reads 0.
  ui::GaugeBar* bar = bar_.get();
  return bar ? bar->ray().width() / bar->length() : 0;
}

}  // namespace vostrel::overlays
