#include "fx/warning_stripe.hpp"

#include "ui/animations.hpp"

namespace vostrel::fx {
namespace {

constexpr double kWidth = 640;
constexpr double kHeight = 18;
// The picture spans a twentieth of the stripe, so it repeats twenty times along it and a
// scroll by the whole stripe ends where it began.
constexpr double kPictureScale = 0.05;
constexpr double kScrollMs = 600;

}  // namespace

WarningScrollBar::WarningScrollBar(platform::Tweens& tweens)
    : platform::Rect(kWidth, kHeight), tweens_(tweens) {}

void WarningScrollBar::cleanUp() {
  if (removed()) return;
  if (!scroll_.empty()) tweens_.cancel(scroll_);
  scroll_ = {};
  removeSelf();
}

WarningScrollBar& warningScrollBar(Effects& effects, Random& random) {
  platform::Tweens& tweens = effects.runtime().tweens();
  auto& stripe = effects.runtime().stage().add<WarningScrollBar>(tweens);
  platform::ImagePaint paint =
      effects.assets().newPaint(assets::AssetClass::Base, "warning_repeater");
  // Each stripe's own paint repeats; other fills keep their edge clamp.
  paint.wrapX = platform::PaintWrap::Repeat;
  stripe.setFill(paint);
  stripe.fill.scaleX = kPictureScale;
  stripe.blendMode = platform::BlendMode::Screen;
  ui::makeNeon(tweens, stripe, random);
  stripe.scroll_ =
      tweens.to(stripe, {{platform::Property::FillX, 1}}, {.time = kScrollMs, .iterations = 0});
  return stripe;
}

}  // namespace vostrel::fx
