#pragma once
// Where the mini-game's boost spheres lie: one per boost of the attack, placed at random by the
// boosts factory, shuffled so the kinds mix in the order strip's draws, then spread apart.
#include <map>
#include <vector>

#include "battle/ai/boost_bonus.hpp"
#include "core/random.hpp"

namespace vostrel::overlays {

// The box a sphere pushed while spreading is held in: 25 from the sides, 125 from the top and 75
// from the bottom of the 480 x 320 field, clear of the skill list and the clock.
struct SpreadBox {
  static constexpr int kLeft = 25, kRight = 455;
  static constexpr int kTop = 125, kBottom = 245;
};

inline constexpr int kSpreadPasses = 100;
// Spheres this close (|dx| + |dy|) are pushed apart, kSpreadStep on each axis a pair.
inline constexpr int kSpreadDistance = 100;
inline constexpr int kSpreadStep = 2;

// Spreads the spheres in passes over every ordered pair of two of them: a close pair moves
// apart on each axis (on an equal coordinate the pair's first moves up the axis, the second
// down), and both are then held in the SpreadBox. A sphere never pushed keeps its place, even
// outside the box. Passes repeat while one pushed a pair, kSpreadPasses at most; returns how
// many ran.
int separatePoints(std::vector<battle::BoostSphere>& spheres);

// The spheres of `totalBoosts` (kind 1..4 -> count; other kinds and counts below 1 give none):
// the factory's records drawn from `random`, shuffled with it, then spread.
std::vector<battle::BoostSphere> layOutSpheres(const std::map<int, int>& totalBoosts,
                                               Random& random);

}  // namespace vostrel::overlays
