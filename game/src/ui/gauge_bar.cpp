#include "ui/gauge_bar.hpp"

#include <algorithm>

namespace vostrel::ui {
namespace {

constexpr double kBackHeight = 6;
constexpr double kRayHeight = 28;

// Capped at 1, and held at 0 too: a negative width would mirror the ray out past the bar's end.
double barRatio(double ratio) { return std::clamp(ratio, 0.0, 1.0); }

}  // namespace

std::uint32_t gaugeColor(double ratio) {
  if (ratio < 0.1) return colors::red;
  if (ratio < 0.5) return colors::pink;
  if (ratio < 0.8) return colors::orange;
  if (ratio < 1) return colors::yellow;
  return colors::green;
}

GaugeBar::GaugeBar(assets::AssetManager& assets, platform::Tweens& tweens, double length,
                   double ratio, const BarOptions& options)
    : color(options.color), tweens_(tweens), length_(length) {
  using assets::AssetClass;
  back_ = &assets.newImage(*this, AssetClass::Menu, "hbarBlack", length, kBackHeight);
  back_->setFillColor(hexColor(colors::black));
  ray_ = &assets.newImage(*this, AssetClass::Base, "phaseBannerRay2", length, kRayHeight);
  for (platform::Image* part : {back_, ray_}) {
    part->anchorX = 1;  // both end at the bar's right end and shrink towards it
    part->x = length / 2;
    part->y = 0;
  }
  ray_->setWidth(length * barRatio(ratio));
  if (color) ray_->setFillColor(hexColor(*color));

  x = -length / 2;
  if (options.x) x = *options.x;
  if (options.y) y = *options.y;
  if (options.xScale) xScale = *options.xScale;
  if (options.yScale) yScale = *options.yScale;
  if (options.rotation) rotation = *options.rotation;
  if (options.alpha) alpha = *options.alpha;
  if (options.blendMode) blendMode = *options.blendMode;
}

void GaugeBar::setRatio(double ratio, double timeMs) {
  ratio = barRatio(ratio);
  double width = length_ * ratio;
  if (width == 0) width = 0.01;  // the ray is never set to no width at all

  // The replaced move's colour must not come later.
  if (tweens_.running(transId)) tweens_.cancel(transId);
  if (ray_->width() == width) return;

  if (timeMs <= 0) {
    ray_->setWidth(width);
    colorRay(ratio);
    return;
  }
  // The tween drops without its callback once the ray has left the display.
  transId = tweens_.to(
      *ray_, {{platform::Property::Width, width}},
      {.time = timeMs, .onComplete = [this, ratio](platform::DisplayObject&) { colorRay(ratio); }});
}

void GaugeBar::colorRay(double ratio) {
  ray_->setFillColor(hexColor(color ? *color : ColorValue(gaugeColor(ratio))));
}

GaugeBar& makeBar(platform::Group& parent, assets::AssetManager& assets, platform::Tweens& tweens,
                  double length, double ratio, const BarOptions& options) {
  return parent.add<GaugeBar>(assets, tweens, length, ratio, options);
}

}  // namespace vostrel::ui
