/*
 * Builds a strip from a bar and two rays, and animates its opening. banner() creates the children
 * and sets the height that expand() later reads, so expand() works only on a strip banner() has
 * made.
 */
#include "fx/banner_strip.hpp"

#include "platform/easing.hpp"
#include "ui/animations.hpp"

namespace vostrel::fx {
namespace {

constexpr double kWidthOfScreen = 1.2;
constexpr double kBarAlpha = 0.8;
constexpr double kRayHeight = 20;

}  // namespace

void BannerStrip::expand(double timeMs, std::function<void()> onComplete) {
  using platform::Property;
  const platform::TweenOptions opening{.time = timeMs, .easing = platform::easing::inQuad};
  for (platform::Image* ray : {topRay_, bottomRay_}) {
    const double place = ray == topRay_ ? -height_ / 2 : height_ / 2;
    ray->y = 0;
    tweens_.to(*ray, {{Property::Y, place}}, opening);
  }
  // The bar shares the rays' time and easing, so its edges travel with them: for height 60, a
  // quarter of the way, the rays are at -7.5 and 7.5 and the bar is 15 high.
  bar_->setHeight(0);
  platform::TweenOptions growing = opening;
  // Only the bar's copy of the options gets the callback, so it comes once and not for each ray;
  // an empty function is left out because calling it would throw.
  if (onComplete) {
    growing.onComplete = [onComplete = std::move(onComplete)](platform::DisplayObject&) {
      onComplete();
    };
  }
  tweens_.to(*bar_, {{Property::Height, height_}}, std::move(growing));
}

BannerStrip& banner(Effects& effects, ui::Ui& ui, platform::Group& parent, double height) {
  platform::Tweens& tweens = effects.runtime().tweens();
  assets::AssetManager& assets = effects.assets();
  const double width = kWidthOfScreen * effects.screen().width();
  auto& strip = parent.add<BannerStrip>(tweens);
  strip.height_ = height;

  strip.bar_ = &assets.newImage(strip, assets::AssetClass::Menu, "hbarBlack", width, height);
  strip.bar_->alpha = kBarAlpha;
  for (platform::Image** ray : {&strip.topRay_, &strip.bottomRay_}) {
    *ray = &assets.newImage(strip, assets::AssetClass::Base, "phaseBannerRay2", width,
                            kRayHeight);
    (*ray)->y = ray == &strip.topRay_ ? -height / 2 : height / 2;
    (*ray)->blendMode = platform::BlendMode::Screen;
    ui::makeNeon(tweens, **ray, ui.services().random);
  }
  return strip;
}

}  // namespace vostrel::fx
