/*
 * Draws the menu background with a map group multiplied over it, and moves that group in two
 * independent ways. tilt() writes its position and startZoom() its scale, so both can run
 * together. The group belongs to the view, which must outlive this object's calls.
 */
#include "scenes/map_backdrop.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/easing.hpp"
#include "platform/tween.hpp"

namespace vostrel::scenes {
namespace {

using assets::AssetClass;

constexpr double kGrungeAlpha = 0.8;

double shaped(double gravity) {
  return std::sin(std::clamp(gravity, -1.0, 1.0) * std::numbers::pi / 2);
}

}  // namespace

ShapedTilt shapeTilt(double xGravity, double yGravity) {
  // The axes cross here: y gravity drives left and right, x gravity up and down.
  return ShapedTilt{.lr = shaped(yGravity), .ud = shaped(xGravity)};
}

MapBackdrop::MapBackdrop(assets::AssetManager& assets, platform::Group& view,
                         const platform::Bounds& screen)
    : centre_(screen.centre()) {
  const double w = screen.width();
  const double h = screen.height();
  auto& bg = assets.newImageRect(view, AssetClass::Menu, "bg", w, h);
  bg.x = centre_.x;
  bg.y = centre_.y;

  map_ = &view.add<platform::Group>();
  map_->name = "map";
  map_->x = centre_.x;
  map_->y = centre_.y;
  map_->xScale = map_->yScale = kStartScale;
  auto& map = assets.newImageRect(*map_, AssetClass::Base, "map", w, w);
  map.blendMode = platform::BlendMode::Multiply;
  auto& grunge = assets.newImageRect(*map_, AssetClass::Base, "grunge", w, h);
  grunge.alpha = kGrungeAlpha;
  grunge.blendMode = platform::BlendMode::Multiply;
}

void MapBackdrop::tilt(const ShapedTilt& tilt) {
  // The offset is taken from the centre each time, so calls don't add up and a zero tilt recentres
  // the map.
  map_->x = centre_.x + tilt.lr * kTiltRight;
  map_->y = centre_.y + tilt.ud * kTiltDown;
}

void MapBackdrop::startZoom(nav::SceneScreen& screen) {
  screen.tweenTo(*map_, {{platform::Property::XScale, kEndScale}, {platform::Property::YScale, kEndScale}},
                 {.time = kZoomMs, .delay = kZoomDelayMs, .easing = platform::easing::inOutCubic});
}

}  // namespace vostrel::scenes
