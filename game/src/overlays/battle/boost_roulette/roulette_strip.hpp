#pragma once
// The roulette's strip without its pictures: which kinds it holds, in what shuffled order, and
// where each icon stands and how it is turned along the strip's layer as it slides. The
// overlay draws what this says; tests read it without a display.
#include <cstddef>
#include <vector>

#include "core/random.hpp"
#include "overlays/battle/mission_view.hpp"

namespace vostrel::overlays {

// The least loop the icons share, and the least gap between two of them once there are more
// kinds than the least loop holds at that gap.
inline constexpr double kRouletteMinLength = 960;
inline constexpr double kRouletteMinGap = 80;
// How far an icon moves along the layer each frame; past the least loop it wraps.
inline constexpr double kRouletteStepPerFrame = 20;
// Icons start this far off the layer's line, up or down, and turned within these degrees.
inline constexpr long kRouletteMaxOffset = 4;
inline constexpr long kRouletteMinTurn = 30, kRouletteMaxTurn = 60;

// The strip's kinds before shuffling: the battle's boosts (one of each basic kind, the stage's,
// the timed and the active ones), the own boost of each unit of the player's side, one bad
// boost per point of danger, and the basic kinds once more. A kind no icon exists for is left
// out with a warning.
std::vector<int> rouletteKinds(MissionView& battle);

// The loop the icons run on: the least loop, or the least gap for each kind above it.
double rouletteLength(std::size_t kinds);

struct RouletteIcon {
  int kind = 0;
  double x = 0;         // along the layer
  double y = 0;         // off the layer's line
  double rotation = 0;  // degrees, within the layer
};

class RouletteStrip {
 public:
  // Shuffles `kinds` with `random`, then gives each icon its place and turn, drawn in order.
  RouletteStrip(std::vector<int> kinds, Random& random);

  const std::vector<RouletteIcon>& icons() const { return icons_; }
  double length() const { return length_; }

  // One frame: every icon moves on and turns by (y - 50) / 20 degrees; one past the least
  // loop is taken modulo the strip's length (on a longer strip it runs on to the length first).
  void slide();

 private:
  std::vector<RouletteIcon> icons_;
  double length_ = kRouletteMinLength;
};

}  // namespace vostrel::overlays
