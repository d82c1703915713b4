#include "battle/units/blade_set.hpp"

#include <algorithm>
#include <array>

namespace vostrel::battle {
namespace {

// The content surface the blades start in.
constexpr int kFieldWidth = 480;
constexpr int kFieldHeight = 320;
constexpr int kMargin = 30;

constexpr int kSmall = 50, kMiddle = 75, kLarge = 100;
// Sizes by the number of blades, in record order: the smallest first, so broken shields take
// those away.
constexpr std::array<std::array<int, kMaxBlades>, kMaxBlades> kSizes{{
    {kLarge},
    {kMiddle, kMiddle},
    {kMiddle, kMiddle, kLarge},
    {kSmall, kSmall, kMiddle, kMiddle},
    {kSmall, kSmall, kMiddle, kMiddle, kLarge},
}};

// Toward the other half of the field, by up to a whole field.
int driftFrom(int place, int extent, Random& random) {
  return place < extent / 2 ? static_cast<int>(random.integer(0, extent))
                            : static_cast<int>(random.integer(-extent, 0));
}

}  // namespace

std::size_t shieldCount(bool isEnemy, int dangerRating, bool hidden) {
  if (!isEnemy) return 0;
  return static_cast<std::size_t>(std::max(dangerRating, 0)) + (hidden ? 1 : 0);
}

std::vector<ObstacleSpec> createObstacles(std::size_t shields, Random& random, int broken) {
  const std::size_t total = std::min(shields, kMaxBlades);
  std::vector<ObstacleSpec> blades;
  blades.reserve(total);
  for (std::size_t k = 0; k < total; ++k) {
    ObstacleSpec blade;
    blade.x = static_cast<int>(random.integer(kMargin, kFieldWidth - kMargin));
    blade.y = static_cast<int>(random.integer(kMargin, kFieldHeight - kMargin));
    blade.distanceX = driftFrom(blade.x, kFieldWidth, random);
    blade.distanceY = driftFrom(blade.y, kFieldHeight, random);
    blade.size = kSizes[total - 1][k];
    blades.push_back(blade);
  }
  const std::size_t dropped = std::min(static_cast<std::size_t>(std::max(broken, 0)), total);
  blades.erase(blades.begin(), blades.begin() + static_cast<std::ptrdiff_t>(dropped));
  return blades;
}

}  // namespace vostrel::battle
