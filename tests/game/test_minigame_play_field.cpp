// The attack mini-game's field without its view: where the spheres lie, and the path's colour
// and widths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "minigame_play_fixture.hpp"
#include "overlays/battle/minigame/play_look.hpp"
#include "overlays/battle/minigame/sphere_layout.hpp"

namespace vostrel::testing {
namespace {

using battle::BoostSphere;
using overlays::SpreadBox;

// Both edges are part of the box, so a sphere held exactly on its limit counts as inside.
bool inBox(const BoostSphere& s) {
  return s.x >= SpreadBox::kLeft && s.x <= SpreadBox::kRight && s.y >= SpreadBox::kTop &&
         s.y <= SpreadBox::kBottom;
}

// Tells whether no other sphere is close, by the same measure as the spreading: the x and y
// distances added, with exactly 100 still too close. The sphere itself is skipped by address, so s
// must be an element of all. A copy would find its own original at distance 0 and never be alone.
bool alone(const BoostSphere& s, const std::vector<BoostSphere>& all) {
  for (const BoostSphere& other : all) {
    if (&other != &s && std::abs(other.x - s.x) + std::abs(other.y - s.y) <= 100) return false;
  }
  return true;
}

// Twenty seeds, since the places are random and one lucky layout would prove little. A boost with
// a count of 0 gives no sphere, so D has no entry in the tally.
TEST(MinigamePlaySpheres, OneSpherePerBoostSpreadInsideTheBox) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    Random random(seed);
    const std::vector<BoostSphere> spheres =
        overlays::layOutSpheres({{A, 2}, {D, 0}, {H, 1}, {S, 3}}, random);
    std::map<int, int> kinds;
    for (const BoostSphere& s : spheres) {
      ++kinds[s.id];
      // A sphere never pushed keeps the factory's place, which may lie above the box.
      EXPECT_TRUE(inBox(s) || (alone(s, spheres) && s.y >= 100)) << seed;
    }
    EXPECT_EQ(kinds, (std::map<int, int>{{A, 2}, {H, 1}, {S, 3}})) << seed;
  }
}

// The fixed seed keeps this repeatable. A fair shuffle can also return the sorted order, so
// another seed could fail without anything being broken.
TEST(MinigamePlaySpheres, TheKindsAreShuffled) {
  Random random(3);
  const std::vector<BoostSphere> spheres = overlays::layOutSpheres({{A, 4}, {S, 4}}, random);
  std::vector<int> kinds;
  for (const BoostSphere& s : spheres) kinds.push_back(s.id);
  EXPECT_NE(kinds, (std::vector<int>{A, A, A, A, S, S, S, S}));
}

// The result counts passes, including the last one that finds nothing to push. The first three lie
// 210 or more apart, so one pass is enough. Two spheres on the same spot need at least one pass to
// push them and another to confirm it.
TEST(MinigamePlaySpheres, SpreadingPushesClosePairsApartAndHoldsThemInTheBox) {
  std::vector<BoostSphere> spheres{{100, 110, A}, {300, 130, D}, {400, 240, S}};
  EXPECT_EQ(overlays::separatePoints(spheres), 1);  // already apart
  std::vector<BoostSphere> pair{{200, 150, A}, {200, 150, D}, {50, 100, S}};
  const int passes = overlays::separatePoints(pair);
  EXPECT_GT(passes, 1);
  EXPECT_GT(std::abs(pair[0].x - pair[1].x) + std::abs(pair[0].y - pair[1].y), 100);
  EXPECT_EQ(pair[2], (BoostSphere{50, 100, S}));  // alone: never pushed, never held
}

TEST(MinigamePlaySpheres, OnAnEqualPlaceThePairsFirstMovesUpTheAxis) {
  // (first, second) moves the first up, then (second, first) finds it the larger.
  std::vector<BoostSphere> two{{200, 150, A}, {200, 150, D}};
  overlays::separatePoints(two);
  EXPECT_GT(two[0].x, two[1].x);
  EXPECT_GT(two[0].y, two[1].y);
}

// Thirty spheres do not settle, so the pass limit is what ends the work and is returned. Pairs may
// still be close then, but the box holds.
TEST(MinigamePlaySpheres, ThirtySpheresStopAfterAHundredPasses) {
  Random random(5);
  std::vector<BoostSphere> spheres = battle::Boosts(std::vector<int>(30, A)).createBoosts(random);
  EXPECT_EQ(overlays::separatePoints(spheres), overlays::kSpreadPasses);
  for (const BoostSphere& s : spheres) EXPECT_TRUE(inBox(s));
}

TEST(MinigamePlaySpheres, APushedSphereIsHeldInTheBox) {
  std::vector<BoostSphere> top{{30, 100, A}, {30, 100, D}};
  overlays::separatePoints(top);
  for (const BoostSphere& s : top) EXPECT_TRUE(inBox(s));
}

// Red at 0 and yellow at 5000 ms, blended in between, and the flag forces red whatever the time.
// The blend is not limited here, so at 10000 green comes out above 1.
TEST(MinigamePlayLook, ThePathReddensAsTimeRunsOut) {
  const platform::Color yellow = hexColor(colors::yellow);
  const platform::Color red = hexColor(colors::red);
  EXPECT_EQ(overlays::pathColor(5000, false), yellow);
  EXPECT_EQ(overlays::pathColor(0, false), red);
  EXPECT_EQ(overlays::pathColor(5000, true), red);
  // Above five seconds the blend runs past yellow; the drawing clamps it.
  EXPECT_GT(overlays::pathColor(10000, false).g, 1);
}

// The width is 0.3 for each point, held between 5 and 15: point 2 would give 0.6 and is raised to
// 5, point 20 gives 6, point 50 just reaches 15. The end dot is 0.9 of the width.
TEST(MinigamePlayLook, ThePathWidensAlongItsPoints) {
  EXPECT_DOUBLE_EQ(overlays::pathLineWidth(2), 5);
  EXPECT_DOUBLE_EQ(overlays::pathLineWidth(20), 6);
  EXPECT_DOUBLE_EQ(overlays::pathLineWidth(50), 15);
  EXPECT_DOUBLE_EQ(overlays::pathLineWidth(300), 15);
  EXPECT_DOUBLE_EQ(overlays::pathEndDot(15), 13.5);
}

}  // namespace
}  // namespace vostrel::testing
