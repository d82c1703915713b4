// The cover icon: the target's cover ratio as a beating shield and its figure.
#include <algorithm>
#include <string>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/command_menus/attack_menu.hpp"
#include "overlays/battle/command_menus/frame_tool_tip.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;

constexpr double kAboveBanner = 60;
constexpr double kTouchSize = 55;
constexpr double kTipWidth = 200, kTipHeight = 75;
constexpr double kTipRightOfTouch = 120;
constexpr double kImageSize = 96;
constexpr double kBeatScale = 1.4;
constexpr double kBeatMs = 1000;
constexpr double kFigureSize = 24;
constexpr double kFigureAlpha = 0.5;
// Only these steps have a picture: a ratio between them shows the step below it.
constexpr int kCoverStep = 25;
constexpr int kCoverMax = 100;

// Integer division rounds down to a pictured step: 60 / 25 is 2, giving 50. The clamp handles
// ratios outside the scale, so 130 gives 100 and -30 gives 0, and the image name always ends in an
// existing step.
int pictureStep(int ratio) {
  return std::clamp(kCoverStep * (ratio / kCoverStep), 0, kCoverMax);
}

}  // namespace

// Builds touch area, shield and figure in one group on the banner, so they move together. Without
// a banner nothing is built.
void AttackMenuLook::buildCoverIcon() {
  platform::Group* banner = menu_.look().banner();
  if (!banner) return;
  auto& icon = banner->add<platform::Group>();
  icon.y = -kAboveBanner;
  // Read once: the tip, the picture and the figure all use this value and do not follow later
  // changes.
  const int ratio = menu_.extra().coverRatio;

  auto& touch = icon.add<platform::Rect>(kTouchSize, kTouchSize);
  // An invisible rectangle would normally miss touches, so the hit test is switched on explicitly
  // in the next line.
  touch.isVisible = false;
  touch.isHitTestable = true;
  attachToolTip(
      menu_, touch,
      FrameTip{.text = L("The enemy has %(coverRatio)2d% cover from your position. Other characters "
                         "and objects in your way, as well as weather and light conditions affect "
                         "cover.",
                         platform::Json{{"coverRatio", ratio}}),
               .width = kTipWidth,
               .height = kTipHeight,
               .centred = false,
               .place = [](const platform::TouchEvent& event) {
                 return platform::Point{event.x + kTipRightOfTouch, event.y};
               }});
  coverTouch_ = touch;

  // A ratio of 60 loads "shield_50", while the figure further down still reads 60%.
  const std::string image = "shield_" + std::to_string(pictureStep(ratio));
  auto& shield =
      menu_.assets().newImageRect(icon, assets::AssetClass::Base, image, kImageSize, kImageSize);
  shield.blendMode = platform::BlendMode::Add;
  // Keeps the still shield rather than the beating copy, so coverIcon() gives the tutorial's arrow
  // a steady place to point at.
  cover_ = shield;
  auto& beat =
      menu_.assets().newImageRect(icon, assets::AssetClass::Base, image, kImageSize, kImageSize);
  beat.blendMode = platform::BlendMode::Screen;
  platform::Tweens& tweens = menu_.runtime().tweens();
  // The second copy of the same picture grows to 1.4 and fades out over and over, above the shield
  // that stands still.
  ui::makeRepeater(tweens, beat,
                   {{Property::XScale, kBeatScale}, {Property::YScale, kBeatScale}, {Property::Alpha, 0}},
                   {.time = kBeatMs, .easing = platform::easing::outCirc});

  // The real ratio, also between the pictured steps.
  coverText_ = menu_.look().calculatorText(icon, std::to_string(ratio) + "%", kFigureSize, kImageSize);
  if (platform::DisplayObject* figure = coverText_.object()) {
    figure->blendMode = platform::BlendMode::Add;
    figure->setFillColor(hexColor(colors::cyan));
    figure->alpha = kFigureAlpha;
    // Uses the same duration and easing as the shield's beat, fading from 0.5 to 0, so the two
    // pulse at the same pace.
    ui::makeRepeater(tweens, *figure, {{Property::Alpha, 0}},
                     {.time = kBeatMs, .easing = platform::easing::outCirc});
  }
}

// May be null, in which case the attack tutorial leaves out its arrow to the cover.
platform::DisplayObject* AttackMenuLook::coverIcon() const { return cover_.get(); }

}  // namespace vostrel::overlays
