// The chain bonus of one touch and the spheres a unit's boost totals give.
#include <gtest/gtest.h>

#include "battle/ai/boost_bonus.hpp"

namespace vostrel::battle {
namespace {

TEST(BoostBonus, ATouchEarnsByItsChainLength) {
  const std::pair<int, int> table[] = {{-1, 0}, {0, 0},  {1, 10}, {2, 15},  {5, 30},
                                       {8, 45}, {9, 50}, {10, 50}, {12, 50}};
  for (const auto& [chain, bonus] : table) EXPECT_EQ(calcBonus(chain), bonus) << chain;
}

TEST(BoostBonus, SpheresComeGroupedByKindInAscendingOrder) {
  Random random(3);
  // Given out of order, with a kind that is no stat boost.
  const Boosts boosts({3, 1, 7, 1});
  std::vector<int> kinds;
  for (const BoostSphere& s : boosts.createBoosts(random)) kinds.push_back(s.id);
  EXPECT_EQ(kinds, (std::vector<int>{1, 1, 3}));
  EXPECT_TRUE(Boosts({}).createBoosts(random).empty());
}

TEST(BoostBonus, SpheresKeepClearOfTheContentEdges) {
  Random random(11);
  const Boosts boosts(std::vector<int>(200, 2));
  const SphereArea area;  // 480 x 320
  int lowX = area.width, highX = 0, lowY = area.height, highY = 0;
  for (const BoostSphere& s : boosts.createBoosts(random, area)) {
    lowX = std::min(lowX, s.x);
    highX = std::max(highX, s.x);
    lowY = std::min(lowY, s.y);
    highY = std::max(highY, s.y);
  }
  EXPECT_GE(lowX, 50);
  EXPECT_LE(highX, 430);
  EXPECT_GE(lowY, 100);
  EXPECT_LE(highY, 220);
  EXPECT_LT(highX - lowX, 380 + 1);
  EXPECT_GT(highX - lowX, 300) << "spread over the width";
}

}  // namespace
}  // namespace vostrel::battle
