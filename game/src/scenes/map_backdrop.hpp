#pragma once
// The backdrop the title and the credits share: the picture "bg" over the whole screen and the
// map layer at the centre (the city map, multiplied, under its grunge) that zooms in from twice
// its size and follows the device's tilt.
#include "assets/asset_manager.hpp"
#include "nav/scene_screen.hpp"
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"

namespace vostrel::scenes {

// The tilt as these scenes read it: lr from the y gravity, ud from the x gravity, each clamped to
// -1..1 and shaped by the out-sine curve (sin(v × 90°)).
struct ShapedTilt {
  double lr = 0;
  double ud = 0;
};
ShapedTilt shapeTilt(double xGravity, double yGravity);

class MapBackdrop {
 public:
  static constexpr double kStartScale = 2;
  static constexpr double kEndScale = 1.2;
  static constexpr double kZoomDelayMs = 2000;
  static constexpr double kZoomMs = 3000;
  static constexpr double kTiltRight = 20;  // the map's shift at a full tilt
  static constexpr double kTiltDown = 10;

  // Adds the picture and the map layer to `view`, bottom first.
  MapBackdrop(assets::AssetManager& assets, platform::Group& view, const platform::Bounds& screen);

  // The zoom; on the screen's own tweens, so it ends with the visit.
  void startZoom(nav::SceneScreen& screen);

  // The map layer's centre for the tilt.
  void tilt(const ShapedTilt& tilt);

  platform::Group& map() const { return *map_; }

 private:
  platform::Point centre_;
  platform::Group* map_ = nullptr;
};

}  // namespace vostrel::scenes
