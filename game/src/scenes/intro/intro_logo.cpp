/*
 * Builds the logo as four stacked images in one group and animates it in three phases. Two timers
 * set by the constructor run slam() and then glowIn(), while spin() waits for the owner's call.
 * The slam scales single images and the spin scales the group, so the two never write the same
 * scale. The callbacks capture this, so the logo must live as long as its timers and tweens can
 * fire.
 */
#include "scenes/intro/intro_logo.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "assets/asset_manager.hpp"
#include "core/colors.hpp"
#include "platform/easing.hpp"
#include "platform/filters/filter.hpp"
#include "platform/tween.hpp"
#include "scenes/intro/baked_picture.hpp"
#include "ui/animations.hpp"

namespace vostrel::scenes::intro {
namespace {

using assets::AssetClass;
using platform::Property;

}  // namespace

IntroLogo::IntroLogo(const StageUses& uses, platform::Group& parent, Random& random)
    : uses_(uses), random_(random) {
  const platform::Point centre = filmScreen(uses).centre();
  platform::Group& group = parent.add<platform::Group>();
  group.name = "logo";
  group.x = centre.x;
  group.y = centre.y;
  group_ = group;
  assets::AssetManager& assets = uses.effects.assets();
  // The order of calls is the stacking order, back to front. The scale goes into the picture's
  // size (300 * 1.2 = 360 units), which leaves xScale and yScale at 1 for the slam to return to.
  const auto layer = [&](const char* picture, double side, double scale) -> platform::Image& {
    platform::Image& image =
        assets.newImageRect(group, AssetClass::Logo, picture, side * scale, side * scale);
    image.alpha = 0;
    return image;
  };

  platform::Image& shadow = layer("logo-shadow-256", kLogoSide, kShadowScale);
  // The margin equals the blur radius, giving the softened edge room outside the picture.
  bakeLook(uses.renderer, shadow,
           {.tint = hexColor(colors::purple, kShadowTintAlpha),
            .filter = platform::Filter(platform::FilterKind::Blur).with("radius", kShadowBlur),
            .margin = kShadowBlur},
           uses.scale);
  shadow.blendMode = platform::BlendMode::Multiply;
  shadow_ = shadow;

  platform::Image& black = layer("logo-black-256", kLogoSide, kLogoScale);
  bakeLook(uses.renderer, black,
           {.filter = platform::Filter(platform::FilterKind::ZoomBlur).with("intensity", kZoomBlur)},
           uses.scale);
  black_ = black;

  bright_ = layer("logo-bright-256", kBrightSide, kLogoScale);
  platform::Image& glow = layer("logo-glow-256", kLogoSide, kLogoScale);
  glow.blendMode = platform::BlendMode::Add;
  glow_ = glow;

  // The slam takes 100 ms from 5500, so it ends at 5600 ms, when the shadow and the bright layer
  // begin to fade in.
  uses.screen.startTimer(kSlamAtMs, [this](const platform::TimerEvent&) { slam(); });
  uses.screen.startTimer(kGlowsInAtMs, [this](const platform::TimerEvent&) { glowIn(); });
}

void IntroLogo::slam() {
  for (platform::Image* image : {black_.get(), glow_.get()}) {
    if (!image) continue;
    image->xScale = image->yScale = kSlamScale;
    platform::TweenOptions options{.time = kSlamMs};
    // Only the glow gets the flicker, and only once the slam has brought it to full alpha.
    if (image == glow_.get()) {
      options.onComplete = [this](platform::DisplayObject& shown) {
        ui::makeNeon(uses_.screen.runtime().tweens(), shown, random_);
      };
    }
    uses_.screen.tweenTo(*image, {{Property::Alpha, 1}, {Property::XScale, 1}, {Property::YScale, 1}},
                         options);
  }
}

void IntroLogo::glowIn() {
  if (platform::Image* shadow = shadow_.get()) {
    uses_.screen.tweenTo(*shadow, {{Property::Alpha, 1}}, {.time = kGlowsInMs});
  }
  platform::Image* bright = bright_.get();
  if (!bright) return;
  uses_.screen.tweenTo(
      *bright, {{Property::Alpha, kBrightAlpha}},
      {.time = kGlowsInMs, .onComplete = [this](platform::DisplayObject& shown) {
         // Endlessly round the alpha it reached, one cosine cycle each kPulseMs.
         platform::ValueTrack phase{
             .get = [] { return 0.0; },
             .set =
                 [image = platform::Ref<platform::DisplayObject>(shown)](double turn) {
                   if (platform::DisplayObject* pulsing = image.get()) {
                     // The phase starts from 0 and runs to 1: 0.25 gives alpha 0.3, 0.75 gives
                     // 0.1, and both ends give 0.2, so the cycles join without a jump.
                     pulsing->alpha = kBrightAlpha + kPulseReach * std::sin(2 * std::numbers::pi * turn);
                   }
                 },
             .target = 1};
         uses_.screen.runtime().tweens().toValues(shown, {std::move(phase)},
                                                  {.time = kPulseMs, .iterations = 0});
       }});
}

void IntroLogo::spin(std::function<void()> spun) {
  // The glow goes first, so the spin carries just the shadow, the black logo and the bright layer.
  if (platform::Image* glow = glow_.get()) glow->removeSelf();
  platform::Group* group = group_.get();
  // With the group gone there is no tween, and spun is not called.
  if (!group) return;
  uses_.screen.tweenTo(*group,
                       {{Property::Rotation, kSpinTurn},
                        {Property::XScale, kSpinScale},
                        {Property::YScale, kSpinScale},
                        {Property::Alpha, kSpinAlpha}},
                       {.time = kSpinMs,
                        .easing = platform::easing::inSine,
                        .onComplete = [spun = std::move(spun)](platform::DisplayObject&) { spun(); }});
}

}  // namespace vostrel::scenes::intro
