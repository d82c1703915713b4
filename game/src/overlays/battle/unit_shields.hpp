#pragma once
// The target's shield list, refilled before its blades are made (the attack menu's preview, the
// mini-game's field): emptied, then one empty entry per shield it brings.
#include <cstddef>
#include <vector>

#include "battle/units/blade_set.hpp"
#include "core/random.hpp"
#include "overlays/battle/overlay_unit.hpp"

namespace vostrel::overlays {

// Returns the list's new length.
std::size_t fillShieldList(OverlayUnit& target);

// The blades of the target's filled shield list, `broken` of them left out.
std::vector<battle::ObstacleSpec> bladesOf(OverlayUnit& target, Random& random, int broken = 0);

// The count of shields already broken on the target: 0 without the BrokenShields status.
int brokenShieldCount(const OverlayUnit& target);

}  // namespace vostrel::overlays
