/*
 * Lays the touch-catching rectangle before the overlay's own content is made, and pairs the
 * collector's stop at creation with a full collection after the visit.
 */
#include "nav/full_screen_overlay.hpp"

#include "platform/runtime.hpp"

namespace vostrel::nav {

void FullScreenOverlay::beforeCreate() {
  params_ = overlayParamsOf(*this);
  const platform::Bounds screen = runtime().screenBounds();
  auto& area = view().add<platform::Rect>(screen.width(), screen.height());
  area.x = screen.xMin + screen.width() / 2;
  area.y = screen.yMin + screen.height() / 2;
  area.isVisible = false;
  // An invisible object would otherwise be passed over by hit testing.
  area.isHitTestable = true;
  // Tied to the rectangle, not to the visit: touches during the exit fade are still taken.
  area.touch.add([this](const platform::TouchEvent& event) {
    if (game()) touch(event);
    return true;
  });
  area.tap.add([](const platform::TapEvent&) { return true; });
  touchArea_ = area;
  if (!options_.heavyEffects) return;
  collectorStopped_ = true;
  if (options_.collector.stop) options_.collector.stop();
}

void FullScreenOverlay::afterVisit() {
  params_.reset();
  touchArea_.reset();
  // Only an overlay that stopped the collector restarts it, and clearing the flag keeps that to
  // once per stop.
  if (!collectorStopped_) return;
  collectorStopped_ = false;
  if (options_.collector.full) options_.collector.full();
}

}  // namespace vostrel::nav
