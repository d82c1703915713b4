#include "overlays/battle/counter_game/counter_rail.hpp"

#include <utility>

#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "platform/runtime.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kMarkerSide = 50;
constexpr double kGrowMs = 100;

}  // namespace

// Stub: the marker and the icon only; the rail's looks come next.
void CounterRail::build() {
  CounterGameOverlay& o = overlay_;
  platform::Group& group = o.playLayer().add<platform::Group>();
  group_ = group;
  platform::Image& icon = o.assets().newImageRect(group, assets::AssetClass::Icons, "attackMark",
                                                  kMarkerSide, kMarkerSide);
  icon.x = o.defence() ? kDefenceIconX : kAttackIconX;
  icon.y = kRailY;
  icon_ = icon;
  platform::Image& marker = o.assets().newImageRect(group, assets::AssetClass::Icons, "attackMark",
                                                    kMarkerSide, kMarkerSide);
  marker.y = kRailY;
  marker_ = marker;
}

void CounterRail::resetIcons() {}

void CounterRail::sweep() {}

void CounterRail::growIcons(std::function<void()> grown) {
  overlay_.startTimer(kGrowMs, [grown = std::move(grown)](const platform::TimerEvent&) { grown(); });
}

void CounterRail::placeMarker(double x) {
  if (marker_) marker_->x = x;
}

platform::Point CounterRail::iconOnScreen() const {
  return icon_ ? icon_->localToContent({0, 0}) : platform::Point{};
}

}  // namespace vostrel::overlays
