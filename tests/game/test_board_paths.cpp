// Paths from a unit to several targets: cheapest orthogonal path, smoothed diagonal path,
// blocked goals approached from their neighbours.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <sstream>

#include "board_fixture.hpp"
#include "battle/rules/board_move_maps.hpp"
#include "battle/rules/pathfinding/pathfinder.hpp"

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

// A pair of searches per target, or per usable neighbour of a blocked one: what the rows are,
// without the shared flood that spares approaches and without keeping the smoothed search for
// the winner alone.
std::vector<TargetResult> pathsBySearchPerTarget(World& world,
                                                 const std::vector<PathTarget>& targets,
                                                 std::optional<Cell> origin) {
  const Board& board = world.board();
  MoveMaps maps(board, world.mover(), board.info().width + board.info().height, origin);
  const int clearance = world.mover().getClearance();
  const Cell start = origin ? *origin : maps.start();
  auto searchBoth = [&](Cell goal) -> std::optional<TargetResult> {
    auto path = maps.search(start, goal, false);
    if (!path) return std::nullopt;
    TargetResult found{goal, *path, {}, maps.pathCost(*path)};
    if (auto diagonal = maps.search(start, goal, true)) {
      pathfinding::Path nodes;
      for (const auto& e : *diagonal) nodes.push_back({e.x, e.y});
      for (const auto& kept : pathfinding::turningPoints(nodes))
        found.simplePath.push_back({kept.x, kept.y, maps.cost(kept.x, kept.y)});
    }
    return found;
  };
  std::vector<TargetResult> rows;
  for (const PathTarget& target : targets) {
    Cell goal;
    if (const auto* unit = std::get_if<const Mover*>(&target)) {
      const auto at = board.positionOf(**unit);
      if (!at || at->onSide) continue;
      goal = Cell{at->x, at->y};
    } else {
      goal = std::get<Cell>(target);
    }
    if (!maps.exists(start.x, start.y)) maps.search(start, start, false);
    std::optional<TargetResult> best;
    if (maps.clearance(goal.x, goal.y) >= clearance) {
      best = searchBoth(goal);
    } else {
      static constexpr std::array<std::array<int, 2>, 8> kAround{
          {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
      for (const auto& d : kAround) {
        const int x = goal.x + d[0], y = goal.y + d[1];
        if (!maps.walkable(x, y) || maps.clearance(x, y) < clearance) continue;
        if (d[0] != 0 && d[1] != 0 && maps.exists(goal.x, y) && !maps.walkable(goal.x, y) &&
            maps.exists(x, goal.y) && !maps.walkable(x, goal.y))
          continue;
        auto found = searchBoth(Cell{x, y});
        if (found && (!best || found->cost < best->cost)) best = std::move(found);
      }
    }
    if (best) {
      best->target = target;
      rows.push_back(std::move(*best));
    }
  }
  return rows;
}

// Rows as text, or the error, for readable differences.
template <class Query>
std::vector<std::string> describe(Query query) {
  std::vector<std::string> lines;
  try {
    for (const TargetResult& row : query()) {
      std::ostringstream line;
      if (const auto* unit = std::get_if<const Mover*>(&row.target))
        line << "unit " << (*unit)->getId();
      else
        line << "cell " << std::get<Cell>(row.target).x << "," << std::get<Cell>(row.target).y;
      line << " cost " << row.cost << ":";
      for (const auto& e : row.path) line << " " << e.x << "," << e.y << "," << e.cost;
      line << " /";
      for (const auto& e : row.simplePath) line << " " << e.x << "," << e.y << "," << e.cost;
      lines.push_back(line.str());
    }
  } catch (const pathfinding::PathError& e) {
    lines.push_back(std::string("error: ") + e.what());
  }
  return lines;
}

// Every unit, every spot and two just off the board.
std::vector<PathTarget> everyTarget(const World& world) {
  std::vector<PathTarget> targets;
  for (const auto& unit : world.units()) targets.push_back(static_cast<const Mover*>(unit.get()));
  const BoardInfo& info = world.board().info();
  for (int x = 1; x <= info.width; ++x)
    for (int y = 1; y <= info.height; ++y) targets.push_back(Cell{x, y});
  targets.push_back(Cell{0, 1});
  targets.push_back(Cell{info.width + 1, info.height});
  return targets;
}

// Targets that are all skipped, or none at all, need no search, so a missing start cannot fail.
struct NothingToSearchCase {
  const char* name;
  bool moverOnSide;
  std::optional<Cell> origin;
  bool benchedTarget, removedTarget;
};

void PrintTo(const NothingToSearchCase& c, std::ostream* os) { *os << c.name; }

class PathsWithNothingToSearch : public ::testing::TestWithParam<NothingToSearchCase> {};

TEST_P(PathsWithNothingToSearch, GiveAnEmptyList) {
  const NothingToSearchCase& c = GetParam();
  World world({"S..",
               "..."});
  TestUnit& benched = world.place(3, 1, {.team = C::TEAM::ENEMY});
  world.board().addCharacterToSide(benched);
  TestUnit& removed = world.place(3, 2, {.team = C::TEAM::ENEMY});
  world.board().removeCharacter(removed);
  if (c.moverOnSide) {
    world.board().addCharacterToSide(world.mover());
    world.mover().setCell(std::nullopt);
  }
  std::vector<PathTarget> targets;
  if (c.benchedTarget) targets.push_back(&benched);
  if (c.removedTarget) targets.push_back(&removed);
  EXPECT_EQ(describe([&] {
              return world.board().characterGetPathToTargets(world.mover(), targets, c.origin);
            }),
            std::vector<std::string>{});
}

const NothingToSearchCase kNothingToSearchCases[] = {
    {"OnTheSideNoTargets", true, std::nullopt, false, false},
    {"OnTheSideBenchedTarget", true, std::nullopt, true, false},
    {"OnTheSideTargetOffTheBoard", true, std::nullopt, false, true},
    {"OnTheSideBothSkipped", true, std::nullopt, true, true},
    {"OriginOffTheBoardNoTargets", false, Cell{0, 2}, false, false},
    {"OriginOffTheBoardBothSkipped", false, Cell{0, 2}, true, true},
};

INSTANTIATE_TEST_SUITE_P(Targets, PathsWithNothingToSearch,
                         ::testing::ValuesIn(kNothingToSearchCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PathsToTargets, ASkippedTargetDoesNotHideTheMissingStartOfTheNext) {
  World world({"S..",
               "..."});
  TestUnit& benched = world.place(3, 1, {.team = C::TEAM::ENEMY});
  world.board().addCharacterToSide(benched);
  world.board().addCharacterToSide(world.mover());
  world.mover().setCell(std::nullopt);
  EXPECT_EQ(describe([&] {
              return world.board().characterGetPathToTargets(world.mover(),
                                                             {&benched, Cell{3, 2}});
            }),
            std::vector<std::string>{"error: Invalid location [-1, -1]"});
}

// A unit on the side without a cell of its own, seen from an origin: every spot is within
// range of the origin, however far it lies from the off-board stand-in.
struct SideUnitOriginCase {
  const char* name;
  Cell origin, target;
  int pathLength, cost;
};

void PrintTo(const SideUnitOriginCase& c, std::ostream* os) { *os << c.name; }

class PathsOfASideUnitFromAnOrigin : public ::testing::TestWithParam<SideUnitOriginCase> {};

TEST_P(PathsOfASideUnitFromAnOrigin, ReachTheFarSpots) {
  const SideUnitOriginCase& c = GetParam();
  World world({"S........",
               ".........",
               ".........",
               ".........",
               "........~"});
  world.board().addCharacterToSide(world.mover());
  world.mover().setCell(std::nullopt);
  const auto rows = world.board().characterGetPathToTargets(world.mover(), {c.target}, c.origin);
  ASSERT_EQ(rows.size(), 1u);
  const TargetResult& row = rows[0];
  ASSERT_EQ(row.path.size(), static_cast<std::size_t>(c.pathLength));
  const int originCost = c.origin == Cell{9, 5} ? 2 : 1;  // water costs 2
  EXPECT_EQ(row.path.front(), (PathEntry{c.origin.x, c.origin.y, originCost}));
  EXPECT_EQ(row.path.back().x, c.target.x);
  EXPECT_EQ(row.path.back().y, c.target.y);
  EXPECT_EQ(row.cost, c.cost);
  ASSERT_FALSE(row.simplePath.empty());
  EXPECT_EQ(row.simplePath.front(), row.path.front());
  EXPECT_EQ(row.simplePath.back(), row.path.back());
}

const SideUnitOriginCase kSideUnitOriginCases[] = {
    {"AcrossTheBoard", {1, 1}, {9, 4}, 12, 12},
    {"ToTheWaterCorner", {1, 2}, {9, 5}, 12, 1 + 10 + 2},
    {"NextToTheFarCorner", {5, 3}, {8, 5}, 6, 6},
    {"DownTheLastColumn", {9, 1}, {9, 4}, 4, 4},
    {"TheOriginItself", {9, 5}, {9, 5}, 1, 2},
    {"FromTheFarCorner", {9, 5}, {8, 4}, 3, 2 + 2},
};

INSTANTIATE_TEST_SUITE_P(Boards, PathsOfASideUnitFromAnOrigin,
                         ::testing::ValuesIn(kSideUnitOriginCases),
                         [](const auto& param) { return std::string(param.param.name); });

struct SharedCase {
  const char* name;
  std::vector<std::string> board;
  UnitTraits mover;
  std::optional<Cell> origin;
};

void PrintTo(const SharedCase& c, std::ostream* os) { *os << c.name; }

class SharedFloodPaths : public ::testing::TestWithParam<SharedCase> {};

TEST_P(SharedFloodPaths, GiveTheRowsOfOneSearchPerTarget) {
  const SharedCase& c = GetParam();
  World world(c.board, c.mover);
  const auto targets = everyTarget(world);
  EXPECT_EQ(describe([&] {
              return world.board().characterGetPathToTargets(world.mover(), targets, c.origin);
            }),
            describe([&] { return pathsBySearchPerTarget(world, targets, c.origin); }));
}

const std::vector<std::string> kBusyBoard{
    "r..E.~.s#", ".F.cS..E.", "~.#..r.fr", "n.E.F.~~.", "r.f.EE.sO"};

const SharedCase kSharedCases[] = {
    {"BusyBoard", kBusyBoard, {.movement = 6}, std::nullopt},
    // The own spot costs 0 seen from an origin, which the flood cannot bound: every search runs.
    {"BusyBoardFromAnOrigin", kBusyBoard, {.movement = 6}, Cell{2, 4}},
    {"OriginOnAWall", {"S.#..", ".E..."}, {}, Cell{3, 1}},
    {"OriginOffTheBoard", {"S.#..", ".E..."}, {}, Cell{0, 2}},
    {"EnemiesInZonesOfEachOther", {"S.EE.", "..E..", "....."}, {}, std::nullopt},
    {"HeightSteps", {"S1.3.", "2.#2.", ".3..1"}, {}, std::nullopt},
    {"WideUnit", {"S....", "...#.", "..E..", "#...."}, {.clearance = 2}, std::nullopt},
    // Blocked goals are searched for, and refused, when no clearance is given.
    {"NoClearanceGiven", {"S.#..", "....."}, {.clearance = 0}, std::nullopt},
    {"SearchPathDearerThanTheCheapest",
     {"f2..r2.#.", "E.f..s..#", "f1..1Or.n", ".s...~f..", "S~.#.f.~."}, {}, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Boards, SharedFloodPaths, ::testing::ValuesIn(kSharedCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SharedFloodPathsRandomBoards, GiveTheRowsOfOneSearchPerTarget) {
  std::mt19937 rng(77);
  for (int round = 0; round < 200; ++round) {
    const int width = 1 + static_cast<int>(rng() % 9), height = 1 + static_cast<int>(rng() % 5);
    const auto rows = randomBoard(rng, width, height);
    const UnitTraits mover = randomMover(rng);
    World world(rows, mover);
    std::optional<Cell> origin;
    if (rng() % 4 == 0)
      origin = Cell{1 + static_cast<int>(rng() % static_cast<unsigned>(width)),
                    1 + static_cast<int>(rng() % static_cast<unsigned>(height))};
    const auto targets = everyTarget(world);
    ASSERT_EQ(describe([&] {
                return world.board().characterGetPathToTargets(world.mover(), targets, origin);
              }),
              describe([&] { return pathsBySearchPerTarget(world, targets, origin); }))
        << "round " << round << ", clearance " << mover.clearance
        << ::testing::PrintToString(rows);
  }
}

}  // namespace
}  // namespace vostrel::testing
