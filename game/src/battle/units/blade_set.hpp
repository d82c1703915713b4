#pragma once
// The blades of the attack mini-game: each shield of the target (one per point of an enemy's
// danger rating, one more while it is hidden) becomes a spinning blade that drifts across the
// field, at most five of them; each shield already broken takes one away, the smallest first.
#include <cstddef>
#include <vector>

#include "core/random.hpp"

namespace vostrel::battle {

// One blade: its starting place, how far it drifts during the play, the side of its picture.
struct ObstacleSpec {
  int x = 0, y = 0;
  int distanceX = 0, distanceY = 0;
  int size = 0;  // 50, 75 or 100
  friend bool operator==(const ObstacleSpec&, const ObstacleSpec&) = default;
};

inline constexpr std::size_t kMaxBlades = 5;

// The length of a target's shield list: an enemy's danger rating, plus one when hidden; none for
// any other target.
std::size_t shieldCount(bool isEnemy, int dangerRating, bool hidden);

// The blades of `shields` shields, `broken` of them broken already (none leaves all). Each blade
// takes four draws of `random` in turn: x, y, its drift across and its drift down.
std::vector<ObstacleSpec> createObstacles(std::size_t shields, Random& random, int broken = 0);

}  // namespace vostrel::battle
