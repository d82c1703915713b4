#pragma once
// The counter game's background, bottom to top: the multiplied "grunge" picture, the black
// layer that takes every touch of the overlay and darkens in, the scrolling speed lines tinted
// by the side that attacks, and in the attack mode a further dimming under the cut-in and rail.
#include "core/colors.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/geometry.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class CounterGameOverlay;

class CounterBackdrop {
 public:
  explicit CounterBackdrop(CounterGameOverlay& overlay) : overlay_(overlay) {}

  // In the overlay's view, before the cut-in and rail.
  void build();
  // Closing: the speed lines fade to nothing over `ms`.
  void fadeOut(double ms);
  // The duel's zone changes: the speed lines take `colour` at the tint's alpha (0.8).
  void tintSpeedLines(ColorValue colour);

  // --- what tests read; null before build()
  platform::Image* grunge() const { return grunge_.get(); }
  platform::Rect* back() const { return back_.get(); }        // the black layer
  // The speed lines: tiles of the tinted picture in a grid that scrolls by whole tiles.
  platform::Group* speedLines() const { return speedLines_.get(); }
  platform::Rect* dimming() const { return dimming_.get(); }  // attack mode only

 private:
  void buildSpeedLines(platform::Group& view, const platform::Bounds& screen);

  CounterGameOverlay& overlay_;
  platform::Ref<platform::Image> grunge_;
  platform::Ref<platform::Rect> back_;
  platform::Ref<platform::Group> speedLines_;
  platform::Ref<platform::Rect> dimming_;
};

}  // namespace vostrel::overlays
