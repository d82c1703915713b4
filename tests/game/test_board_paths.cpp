// Paths from a unit to several targets: cheapest orthogonal path, smoothed diagonal path,
// blocked goals approached from their neighbours.
#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "pathfinding/pathfinder.hpp"

namespace vostrel::testing {
namespace {

using Entries = std::vector<PathEntry>;

TEST(PathsToTargets, CheapestPathSmoothedAndUnreachableLeftOut) {
  World world({"S..#",
               "##.#",
               "##.."});
  TestUnit& benched = world.place(4, 1, {.team = C::TEAM::ENEMY});
  world.board().addCharacterToSide(benched);
  const std::vector<PathTarget> targets{Cell{1, 3}, Cell{4, 3}, &benched};
  const auto rows = world.board().characterGetPathToTargets(world.mover(), targets);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::get<Cell>(rows[0].target), (Cell{4, 3}));
  EXPECT_EQ(rows[0].path, (Entries{{1, 1, 0}, {2, 1, 1}, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}, {4, 3, 1}}));
  // The diagonal search cuts both corners; only the turns stay.
  EXPECT_EQ(rows[0].simplePath, (Entries{{1, 1, 0}, {2, 1, 1}, {4, 3, 1}}));
  EXPECT_EQ(rows[0].cost, 5);
}

TEST(PathsToTargets, WaterMakesTheDetourCheaper) {
  World world({"S~~~.",
               "....."});
  const auto rows = world.board().characterGetPathToTargets(world.mover(), {Cell{5, 1}});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].path, (Entries{{1, 1, 0}, {1, 2, 1}, {2, 2, 1}, {3, 2, 1}, {4, 2, 1}, {5, 2, 1},
                                   {5, 1, 1}}));
  EXPECT_EQ(rows[0].cost, 6);  // 7 straight through the water
}

TEST(PathsToTargets, AdjacentEnemyKeepsTheOwnSpot) {
  World world({"SE."});
  const Mover* enemy = world.board().getCharacterAtPosition(2, 1);
  const auto rows = world.board().characterGetPathToTargets(world.mover(), {enemy});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::get<const Mover*>(rows[0].target), enemy);
  EXPECT_EQ(rows[0].path, (Entries{{1, 1, 0}}));
  EXPECT_EQ(rows[0].simplePath, (Entries{{1, 1, 0}}));
  EXPECT_EQ(rows[0].cost, 0);
}

TEST(PathsToTargets, TiedNeighboursOfABlockedGoalKeepTheEarlierOne) {
  // (1, 2) and (3, 2) both cost 2 (entering the enemy's zone); (1, 2) comes first.
  World world({".S.",
               ".#.",
               ".E."});
  const Mover* enemy = world.board().getCharacterAtPosition(2, 3);
  const auto rows = world.board().characterGetPathToTargets(world.mover(), {enemy});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].path, (Entries{{2, 1, 0}, {1, 1, 1}, {1, 2, 2}}));
  EXPECT_EQ(rows[0].simplePath, (Entries{{2, 1, 0}, {1, 2, 2}}));
  EXPECT_EQ(rows[0].cost, 2);
}

TEST(PathsToTargets, OriginStartsThePathAndCounts) {
  World world({"S...."});
  const auto rows =
      world.board().characterGetPathToTargets(world.mover(), {Cell{5, 1}, Cell{1, 1}}, Cell{3, 1});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].path, (Entries{{3, 1, 1}, {4, 1, 1}, {5, 1, 1}}));
  EXPECT_EQ(rows[0].cost, 3);
  EXPECT_EQ(rows[1].path, (Entries{{3, 1, 1}, {2, 1, 1}, {1, 1, 0}}));  // the own spot costs 0
  EXPECT_EQ(rows[1].cost, 2);
}

TEST(PathsToTargets, HeightStepsAddToTheCost) {
  World world({"S3."});
  const auto rows = world.board().characterGetPathToTargets(world.mover(), {Cell{3, 1}});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].cost, 1 + 5 + 1 + 5);  // up three levels and down again
}

TEST(PathsToTargets, UnreachableTargetsGiveAnEmptyResultAndTheSideHasNoStart) {
  World world({"S#."});
  EXPECT_TRUE(world.board().characterGetPathToTargets(world.mover(), {Cell{3, 1}}).empty());
  world.board().addCharacterToSide(world.mover());
  world.mover().setCell(std::nullopt);
  EXPECT_THROW(world.board().characterGetPathToTargets(world.mover(), {Cell{3, 1}}),
               pathfinding::PathError);
}

}  // namespace
}  // namespace vostrel::testing
