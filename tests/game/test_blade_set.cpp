// The blades an attack's target brings into the mini-game: how many, which sizes, which broken
// shields take away, and where they start and drift.
#include <gtest/gtest.h>

#include <vector>

#include "battle/units/blade_set.hpp"
#include "core/random.hpp"
#include "overlays/battle/unit_shields.hpp"
#include "support/fake_overlay_unit.hpp"

namespace vostrel::testing {
namespace {

using battle::ObstacleSpec;

// Checks the blade set at two levels: fillShieldList and bladesOf work from a fake target's
// answers, while createObstacles is called directly with a count and a seeded Random. The size
// table reduces each set to its sizes in order, since positions come from the random draws. The
// remaining tests use equal seeds or many draws to pin which records broken shields remove, where
// blades start and how they drift.
std::vector<int> sizesOf(const std::vector<ObstacleSpec>& blades) {
  std::vector<int> sizes;
  for (const ObstacleSpec& blade : blades) sizes.push_back(blade.size);
  return sizes;
}

TEST(BladeSet, SizesFollowTheTargetsShieldsAndBrokenShields) {
  struct Case {
    const char* name;
    FakeUnitAnswers target;
    int broken;
    std::vector<int> sizes;
  };
  // Sizes run from small to large and stop at five blades for danger 6. Broken shields cut from
  // the front: danger 5 gives 50, 50, 75, 75, 100, and two broken leave 75, 75, 100. A broken
  // count above the set, 9 against 2, must give an empty set.
  const Case cases[] = {
      {"not an enemy", {.dangerRating = 4, .isObject = true, .isHide = true}, 0, {}},
      {"danger 1", {.dangerRating = 1, .isEnemy = true}, 0, {100}},
      {"danger 2", {.dangerRating = 2, .isEnemy = true}, 0, {75, 75}},
      {"danger 3 hidden", {.dangerRating = 3, .isEnemy = true, .isHide = true}, 0, {50, 50, 75, 75}},
      {"danger 6", {.dangerRating = 6, .isEnemy = true}, 0, {50, 50, 75, 75, 100}},
      {"danger 6 hidden", {.dangerRating = 6, .isEnemy = true, .isHide = true}, 0,
       {50, 50, 75, 75, 100}},
      {"danger 5, 2 broken", {.dangerRating = 5, .isEnemy = true}, 2, {75, 75, 100}},
      {"broken as many as the blades", {.dangerRating = 3, .isEnemy = true}, 3, {}},
      {"broken above the blades", {.dangerRating = 2, .isEnemy = true}, 9, {}},
      {"no count", {.dangerRating = 5, .isEnemy = true}, 0, {50, 50, 75, 75, 100}},
  };
  for (const Case& c : cases) {
    // Target and Random are made anew for each case, so no case depends on the one before it.
    FakeOverlayUnit target(c.target);
    overlays::fillShieldList(target);
    Random random(7);
    EXPECT_EQ(sizesOf(overlays::bladesOf(target, random, c.broken)), c.sizes) << c.name;
  }
}

TEST(BladeSet, TheShieldListIsRefilledFromScratch) {
  FakeOverlayUnit boss({.dangerRating = 6, .isEnemy = true, .isBoss = true, .isHide = true});
  // A leftover that is not an empty object: if the list were only appended to, both the size and
  // the entry check would notice.
  boss.shields.push_back(platform::Json{{"left", "over"}});
  EXPECT_EQ(overlays::fillShieldList(boss), 7u);
  ASSERT_EQ(boss.shields.size(), 7u);
  for (const platform::Json& entry : boss.shields) EXPECT_EQ(entry, platform::Json::object());

  // A target that is not an enemy gets no entries whatever its danger rating, and its old entry
  // must still go.
  FakeOverlayUnit ally({.dangerRating = 3, .isHero = true});
  ally.shields.push_back(platform::Json::object());
  EXPECT_EQ(overlays::fillShieldList(ally), 0u);
  EXPECT_TRUE(ally.shields.empty());
}

TEST(BladeSet, BrokenShieldsTakeTheFirstRecordsAway) {
  // Each call advances its generator, so the two sets need separate ones with the same seed. The
  // removed blades must still use up their draws, eight for two blades, or the three left would
  // stand elsewhere.
  Random whole(21), lessTwo(21);
  const std::vector<ObstacleSpec> all = battle::createObstacles(5, whole);
  const std::vector<ObstacleSpec> rest = battle::createObstacles(5, lessTwo, 2);
  ASSERT_EQ(rest.size(), 3u);
  // The same draws: the blades left are the last three of the whole set.
  EXPECT_EQ(rest, std::vector<ObstacleSpec>(all.begin() + 2, all.end()));
}

TEST(BladeSet, BladesStartInsideTheFieldAndDriftTowardTheOtherHalf) {
  Random random(3);
  // One generator serves all 200 rounds, so the bounds are tried on 1000 different blades.
  for (int run = 0; run < 200; ++run) {
    for (const ObstacleSpec& blade : battle::createObstacles(5, random)) {
      EXPECT_GE(blade.x, 30);
      EXPECT_LE(blade.x, 450);
      EXPECT_GE(blade.y, 30);
      EXPECT_LE(blade.y, 290);
      // The sign of the drift follows the half the blade starts in: from x 100 it is 0 to 480,
      // from x 240 it is 0 to -480. Zero is allowed on both sides.
      if (blade.x < 240) {
        EXPECT_GE(blade.distanceX, 0);
        EXPECT_LE(blade.distanceX, 480);
      } else {
        EXPECT_LE(blade.distanceX, 0);
        EXPECT_GE(blade.distanceX, -480);
      }
      if (blade.y < 160) {
        EXPECT_GE(blade.distanceY, 0);
        EXPECT_LE(blade.distanceY, 320);
      } else {
        EXPECT_LE(blade.distanceY, 0);
        EXPECT_GE(blade.distanceY, -320);
      }
    }
  }
}

TEST(BladeSet, TheSameSeedPlacesTheSameBlades) {
  Random first(99), second(99);
  const std::vector<ObstacleSpec> blades = battle::createObstacles(4, first);
  EXPECT_EQ(blades, battle::createObstacles(4, second));
  // Four draws a blade, in order x, y, drift across, drift down.
  Random drawn(99);
  // Separate statements keep the draws in order, x before y. The first blade matches only if
  // nothing else, such as a size, is drawn ahead of it.
  const int x = static_cast<int>(drawn.integer(30, 450));
  const int y = static_cast<int>(drawn.integer(30, 290));
  EXPECT_EQ(blades.front().x, x);
  EXPECT_EQ(blades.front().y, y);
}

}  // namespace
}  // namespace vostrel::testing
