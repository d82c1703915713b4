#pragma once
// The rail at y 275: the wedge of light (tall where the marker comes from), its two edge rays,
// the fail area beyond the limit line, the limit line, the strip of lit block images that
// reaches about as far as the stepped factor, the target icon with its blinking copy, and the
// marker that follows the portrait.
#include <functional>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class CounterGameOverlay;

inline constexpr double kRailY = 275;
// The target icon's content x, by mode.
inline constexpr double kDefenceIconX = 68;
inline constexpr double kAttackIconX = 425;

class CounterRail {
 public:
  explicit CounterRail(CounterGameOverlay& overlay) : overlay_(overlay) {}

  // In the overlay's view, after the cut-in.
  void build();
  // The slide has ended: the target icon back to 0.7 (mirrored in defence), the icons and the
  // marker on top.
  void resetIcons();
  // Effect sheet 35 sweeps the rail once from where the marker comes.
  void sweep();
  // The icon and its copy grow to 1.2 over 100 ms; `grown` then.
  void growIcons(std::function<void()> grown);
  // Where the frame listener puts the marker, in content x.
  void placeMarker(double x);

  // --- the duel's layout
  // The whole rail fades to nothing over `ms`.
  void fadeOut(double ms);
  // The parts of the timed tap go: the block strip, the fail area, the limit line, the target
  // icon with its blinking copy, and the marker. The rays stay (faded).
  void removeTapParts();

  // Where the target icon stands on the screen (the tutorial arrow points near it).
  platform::Point iconOnScreen() const;

  // --- what tests and the outcome read; null before build()
  platform::Group* group() const { return group_.get(); }
  platform::Image* wedge() const { return wedge_.get(); }      // the wedge of light
  platform::Image* marker() const { return marker_.get(); }    // `mark`
  platform::Image* icon() const { return icon_.get(); }        // the target icon
  platform::Image* blinker() const { return blinker_.get(); }  // its blinking copy
  platform::Rect* limitLine() const { return limit_.get(); }
  platform::Rect* failArea() const { return failArea_.get(); }
  platform::Group* blockStrip() const { return strip_.get(); }
  // The block images, one per lit step (each drawn twice: the first of each pair here).
  const std::vector<platform::Ref<platform::Image>>& blockImages() const { return blocks_; }

 private:
  void buildRays(platform::Group& group);
  void buildFailArea(platform::Group& group);
  void buildBlockStrip(platform::Group& group);
  void buildIcons(platform::Group& group);
  // The icon's mirror: -1 in defence, where the rail runs right to left.
  double mirror() const;

  CounterGameOverlay& overlay_;
  platform::Ref<platform::Group> group_;
  platform::Ref<platform::Image> wedge_;
  platform::Ref<platform::Image> marker_;
  platform::Ref<platform::Image> icon_;
  platform::Ref<platform::Image> blinker_;
  platform::Ref<platform::Rect> limit_;
  platform::Ref<platform::Rect> failArea_;
  platform::Ref<platform::Group> strip_;
  std::vector<platform::Ref<platform::Image>> blocks_;
};

}  // namespace vostrel::overlays
