/*
 * Sizes a unit's shield list and makes its blades from that list's length, so the list has to be
 * filled before the blades are asked for.
 */
#include "overlays/battle/unit_shields.hpp"

#include "platform/json.hpp"

namespace vostrel::overlays {

std::size_t fillShieldList(OverlayUnit& target) {
  platform::Json& list = target.obstacles();
  // Starts afresh, so filling twice does not add up.
  list = platform::Json::array();
  const std::size_t shields =
      battle::shieldCount(target.isEnemy(), target.dangerRating(), target.isHide());
  // Only the list's length counts.
  for (std::size_t k = 0; k < shields; ++k) list.push_back(platform::Json::object());
  return shields;
}

std::vector<battle::ObstacleSpec> bladesOf(OverlayUnit& target, Random& random, int broken) {
  const platform::Json& list = target.obstacles();
  // A value that is not an array counts as no shields.
  return battle::createObstacles(list.is_array() ? list.size() : 0, random, broken);
}

int brokenShieldCount(const OverlayUnit& target) { return target.brokenShields().value_or(0); }

}  // namespace vostrel::overlays
