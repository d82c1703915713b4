/*
 * Looks up a chain's bonus in a fixed table, and tallies boost kinds into counts that are later
 * expanded into randomly placed spheres.
 */
#include "battle/ai/boost_bonus.hpp"

#include <algorithm>

namespace vostrel::battle {
namespace {

constexpr std::array<int, 9> kChainBonus{10, 15, 20, 25, 30, 35, 40, 45, 50};

}  // namespace

int calcBonus(int chain) {
  if (chain <= 0) return 0;
  // Capped before the 1 comes off: chain 1 reads index 0 (10), chain 12 becomes 9 and reads index
  // 8 (50).
  const auto at = std::min(static_cast<std::size_t>(chain), kChainBonus.size()) - 1;
  return kChainBonus[at];
}

Boosts::Boosts(const std::vector<int>& extraBoosts) {
  for (const int kind : extraBoosts)
    if (kind >= 1 && kind <= kKinds) ++boostsNum_[static_cast<std::size_t>(kind - 1)];
}

int Boosts::count(int kind) const {
  if (kind < 1 || kind > kKinds) return 0;
  return boostsNum_[static_cast<std::size_t>(kind - 1)];
}

std::vector<BoostSphere> Boosts::createBoosts(Random& random, SphereArea area) const {
  std::vector<BoostSphere> spheres;
  // The max keeps the upper bound from falling below the margin on a small area; the default 480
  // by 320 gives 430 and 220.
  const int right = std::max(SphereArea::kSideMargin, area.width - SphereArea::kSideMargin);
  const int bottom = std::max(SphereArea::kTopMargin, area.height - SphereArea::kTopMargin);
  for (int kind = 1; kind <= kKinds; ++kind) {
    for (int n = 0; n < count(kind); ++n) {
      const int x = static_cast<int>(random.integer(SphereArea::kSideMargin, right));
      const int y = static_cast<int>(random.integer(SphereArea::kTopMargin, bottom));
      spheres.push_back({x, y, kind});
    }
  }
  return spheres;
}

}  // namespace vostrel::battle
