/*
 * Four images are stacked in one group and only the group is moved, so the layers stay lined up
 * through the whole sequence. showLogo sets up two tweens and two timers in one go, and each
 * counts from the call, so their order rests on the time constants alone: the rise ends at 7000
 * ms, the zoom runs from 7500 to 7900, and the two steps fire at 7500 and 7510.
 */
#include "scenes/credits/credits_logo.hpp"

#include <utility>

#include "core/colors.hpp"
#include "platform/display/image.hpp"
#include "platform/easing.hpp"
#include "platform/filters/filter.hpp"
#include "platform/tween.hpp"

namespace vostrel::scenes::credits {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr double kLogoSize = 300;
constexpr double kBrightSize = 305;
constexpr double kLogoScale = 1.2;
constexpr double kShadowScale = 1.22;
constexpr double kShadowAlpha = 0.8;
constexpr double kBlackZoomBlur = 0.3;

platform::Image& layer(assets::AssetManager& assets, platform::Group& logo, const char* id, double size,
                       double scale) {
  platform::Image& image = assets.newImageRect(logo, AssetClass::Logo, id, size, size);
  image.xScale = image.yScale = scale;
  return image;
}

}  // namespace

platform::Group& showLogo(nav::SceneScreen& screen, assets::AssetManager& assets,
                          platform::Group& parent, const platform::Bounds& bounds, LogoSteps steps) {
  auto& logo = parent.add<platform::Group>();
  logo.name = "creditsLogo";
  const platform::Point centre = bounds.centre();
  logo.x = centre.x;
  // With bounds from 0 to 480 the group starts at 720, half a screen under the bottom edge, and
  // rises to 240.
  logo.y = bounds.yMin + kLogoStartsDown * bounds.height();

  // The shadow spans 300 × 1.22 = 366 against 360 for the black layer, so it shows 3 units past
  // each side.
  platform::Image& shadow = layer(assets, logo, "logo-shadow-256", kLogoSize, kShadowScale);
  shadow.setFilter(platform::Filter(platform::FilterKind::Blur));
  shadow.blendMode = platform::BlendMode::Multiply;
  shadow.setFillColor(hexColor(colors::purple));
  shadow.alpha = kShadowAlpha;
  platform::Image& black = layer(assets, logo, "logo-black-256", kLogoSize, kLogoScale);
  black.setFilter(platform::Filter(platform::FilterKind::ZoomBlur).with("intensity", kBlackZoomBlur));
  layer(assets, logo, "logo-bright-256", kBrightSize, kLogoScale);
  platform::Image& glow = layer(assets, logo, "logo-glow-256", kLogoSize, kLogoScale);
  glow.blendMode = platform::BlendMode::Add;

  screen.tweenTo(logo, {{Property::Y, centre.y}}, {.time = kLogoRiseMs});
  // Leaves Y alone and starts 500 ms after the rise has ended, so the two tweens never pull at the
  // same property.
  screen.tweenTo(logo,
                 {{Property::Rotation, kLogoZoomTurn},
                  {Property::XScale, kLogoZoomScale},
                  {Property::YScale, kLogoZoomScale},
                  {Property::Alpha, kLogoZoomAlpha}},
                 {.time = kLogoZoomMs, .delay = kLogoZoomAtMs, .easing = platform::easing::inSine});
  screen.startTimer(kLogoCutInAtMs, [cutIn = std::move(steps.cutIn)](const platform::TimerEvent&) {
    if (cutIn) cutIn();
  });
  // Has to come after the cut-in: CreditsScene::leave sets a flag that makes its cutIn return
  // early, so with the times swapped the cut-in sound would be lost.
  screen.startTimer(kLogoLeaveAtMs, [leave = std::move(steps.leave)](const platform::TimerEvent&) {
    if (leave) leave();
  });
  return logo;
}

}  // namespace vostrel::scenes::credits
