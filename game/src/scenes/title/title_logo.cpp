/*
 * Stacks the logo's layers in one group and animates them in a chain of tweens. The constructor
 * adds the layers from back to front and calls arrive(), which grows the group in; the end of that
 * lights the black layer and sets off the bright one's pulse, and the end of the lighting starts
 * the glow's flicker and the beams. tilt() moves the group about the stored centre_ and the beams
 * within the group.
 */
#include "scenes/title/title_logo.hpp"

#include "platform/easing.hpp"
#include "platform/filters/filter.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::scenes::title {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr double kShadowSize = 320;
constexpr double kLetterSize = 300;
constexpr double kGlowSize = 310;
constexpr double kShadowAlpha = 0.5;
constexpr double kUnlitAlpha = 0.5;
constexpr double kGlowAlpha = 0.1;
constexpr double kZoomBlur = 0.3;

platform::Image& layer(assets::AssetManager& assets, platform::Group& group, const char* id,
                       double size, double alpha) {
  platform::Image& image = assets.newImageRect(group, AssetClass::Logo, id, size, size);
  image.alpha = alpha;
  return image;
}

}  // namespace

TitleLogo::TitleLogo(const TitleLogoUses& uses, platform::Group& parent, platform::Point centre)
    : centre_(centre) {
  assets::AssetManager& assets = uses.effects.assets();
  group_ = &parent.add<platform::Group>();
  group_->name = "logo";
  group_->x = centre.x;
  group_->y = centre.y;

  layer(assets, *group_, "logo-shadow-256", kShadowSize, kShadowAlpha).blendMode =
      platform::BlendMode::Multiply;
  if (uses.particles) beams_ = &fx::shining(uses.effects, *uses.particles, *group_);
  layer(assets, *group_, "logo-off-256", kLetterSize, kUnlitAlpha);
  // Black and bright start at alpha 0 and stay unseen until the tweens in arrive() raise them.
  black_ = &layer(assets, *group_, "logo-black-256", kLetterSize, 0);
  black_->setFilter(platform::Filter(platform::FilterKind::ZoomBlur).with("intensity", kZoomBlur));
  bright_ = &layer(assets, *group_, "logo-bright-256", kLetterSize, 0);
  glow_ = &layer(assets, *group_, "logo-glow-256", kGlowSize, kGlowAlpha);
  arrive(uses);
}

void TitleLogo::arrive(const TitleLogoUses& uses) {
  group_->alpha = 0;
  group_->xScale = group_->yScale = kArriveFromScale;
  nav::SceneScreen& screen = uses.screen;
  platform::Tweens& tweens = screen.runtime().tweens();
  Random& random = uses.random;
  // Captures the objects behind uses, not uses itself, whose struct is a temporary in TitlePicture
  // and gone before the tween ends.
  const auto lightUp = [this, &screen, &tweens, &random](platform::DisplayObject&) {
    screen.tweenTo(*black_, {{Property::Alpha, 1}},
                   {.time = kLightUpMs, .onComplete = [this, &tweens, &random](platform::DisplayObject&) {
                      ui::makeNeon(tweens, *glow_, random);
                      if (beams_) beams_->start();
                    }});
    // Runs from 0 to 0.5 and back in 3000 ms, again without end; the delay lets the 1000 ms
    // lighting finish first.
    screen.tweenTo(*bright_, {{Property::Alpha, kPulseAlpha}},
                   {.time = kPulseMs,
                    .delay = kPulseDelayMs,
                    .easing = platform::easing::continuousLoop,
                    .iterations = 0});
  };
  screen.tweenTo(*group_,
                 {{Property::Alpha, kArrivedAlpha}, {Property::XScale, 1}, {Property::YScale, 1}},
                 {.time = kArriveMs, .easing = platform::easing::inOutQuad, .onComplete = lightUp});
}

void TitleLogo::tilt(const ShapedTilt& tilt) {
  // A held lr of 1 takes the beams' x from 0 to 7.5, then 9.375, and on towards 10, not 15.
  if (beams_) {
    // Part of the way from where they are: the beams follow the tilt with a lag.
    beams_->x = (beams_->x * 0.5 + tilt.lr * kBeamTilt) / 2;
    beams_->y = (beams_->y * 0.5 + tilt.ud * kBeamTilt) / 2;
  }
  group_->x = centre_.x - tilt.lr * kTiltAside;
  // Held level, the group rests 20 above the centre; a ud of 1 puts it 40 above and -1 right on
  // it.
  group_->y = centre_.y - kTiltRest - tilt.ud * kTiltUp;
}

}  // namespace vostrel::scenes::title
