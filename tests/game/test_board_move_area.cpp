// Move areas on hand-drawn boards ('*' marks a reachable spot, the mover's own included).
#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "board_fixture.hpp"
#include "battle/rules/board_move_maps.hpp"
#include "battle/rules/pathfinding/pathfinder.hpp"

namespace vostrel::testing {
namespace {

// A board, the traits of its mover S, and the same board drawn again with '*' on each spot the
// mover can reach. Obstacles it cannot end on keep their letter in the second drawing.
struct AreaCase {
  const char* name;
  std::vector<std::string> board;
  UnitTraits mover;
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AreaCase. Failures then print the case's name instead of its bytes.
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class MoveArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(MoveArea, ReachesExactlyTheMarkedSpots) {
  const AreaCase& c = GetParam();
  World world(c.board, c.mover);
  const auto area = world.board().characterGetMoveArea(world.mover());
  // The area is drawn back onto the case's own board, so a mismatch shows as two pictures rather
  // than two lists of cells.
  EXPECT_EQ(world.mark(area, c.board), c.expected);
  // The mover's own spot is part of the area even when it cannot take a single step.
  EXPECT_NE(std::find(area.begin(), area.end(), *world.mover().getCell()), area.end());
}

UnitTraits walker(int movement) { return {.movement = movement}; }

// Costs add up per spot entered, and steps are never diagonal. In "Sr~f.." each of the three
// middle spots costs 2, so six points end on the fire. A height step of two costs 1 + 1, and one
// of three costs a walker 1 + 5 but a flyer 1 + 1. Passing the civilian costs 2, so the spot
// behind it needs three points. Around the wall, (3, 2) is four steps away and too far for three.
const AreaCase kCases[] = {
    {"OpenGround", {".....", "..S..", "....."}, walker(2), {".***.", "*****", ".***."}},
    {"WallMakesADetourTooLong", {".....", "S#...", "....."}, walker(3),
     {"***..", "*#...", "***.."}},
    {"WalkerStopsAtAHole", {"SOr~f.."}, walker(6), {"*Or~f.."}},
    {"RubbleWaterAndFireCostOneMore", {"Sr~f.."}, walker(6), {"****.."}},
    {"FlyerCrossesHoleRubbleAndWaterButFireCosts", {"SOr~f.."},
     {.movement = 6, .flying = true}, {"******."}},
    {"TeleporterCrossesHoleWithoutEndingThere", {"SOr~f.."},
     {.movement = 6, .teleporting = true}, {"*O*****"}},
    {"ImmaterialMayEndOnAHole", {"SOr~f.."}, {.movement = 6, .immaterial = true}, {"*******"}},
    {"WalkerStopsAtAWall", {"S#."}, walker(3), {"*#."}},
    {"TeleporterCrossesAWall", {"S#."}, {.movement = 2, .teleporting = true}, {"*#*"}},
    {"ImmaterialCrossesAWallButNeverEndsInIt", {"S#."}, {.movement = 2, .immaterial = true},
     {"*#*"}},
    {"ZoneOfControlEnteringCostsTheSpotOnly", {"S..#", "##E#"}, walker(2), {"**.#", "##E#"}},
    {"ZoneOfControlIgnoredWhileEvading", {"S..#", "##E#"}, {.movement = 2, .evading = true},
     {"***#", "##E#"}},
    {"HeightStepOfOneIsFree", {"S1"}, walker(1), {"**"}},
    {"HeightStepOfTwoCostsOne", {"S2"}, walker(1), {"*2"}},
    {"HeightStepOfTwoWithTwoPoints", {"S2"}, walker(2), {"**"}},
    {"HeightStepOfThreeCostsAWalkerFive", {"S3"}, walker(5), {"*3"}},
    {"HeightStepOfThreeWithSixPoints", {"S3"}, walker(6), {"**"}},
    {"HeightStepOfThreeCostsAFlyerOne", {"S3"}, {.movement = 2, .flying = true}, {"**"}},
    {"SameTeamPassesFree", {"SF."}, walker(2), {"*F*"}},
    {"CivilianAllyCostsOneMoreToPass", {"Sc."}, walker(2), {"*c."}},
    {"CivilianAllyPassedWithThreePoints", {"Sc."}, walker(3), {"*c*"}},
    {"OpenDoorPassesFree", {"Sd."}, walker(2), {"*d*"}},
    {"EnemyBlocks", {"SE."}, walker(5), {"*E."}},
    {"NeutralBlocksAWalker", {"Sn."}, walker(5), {"*n."}},
    {"FlyerPassesANeutralForOneMore", {"Sn."}, {.movement = 3, .flying = true}, {"*n*"}},
    {"TeleporterPassesAnEnemy", {"SE."}, {.movement = 3, .teleporting = true}, {"*E*"}},
    {"ClearanceTwoKeepsToWideSpots", {"S...", "....", "..#."},
     {.movement = 3, .clearance = 2}, {"**..", "*...", "..#."}},  // (4, 2) is out of range
};

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Boards, MoveArea, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MoveAreaFailures, UnitOnTheSideOrOffTheBoard) {
  World world({"S.."}, walker(2));
  TestUnit stranger(world, 99, walker(2));
  try {
    // This unit was never added to the board, and the search must throw rather than return an
    // empty area. FAIL is reached only if nothing was thrown.
    world.board().characterGetMoveArea(stranger);
    FAIL();
  } catch (const pathfinding::PathError& e) {
    EXPECT_STREQ(e.what(), "character isn't on board");
  }
  // On the side the unit belongs to the board and passes the first check. Its cell is cleared as
  // well, so the search fails on the missing location, reported as -1, -1.
  world.board().addCharacterToSide(world.mover());
  world.mover().setCell(std::nullopt);
  try {
    world.board().characterGetMoveArea(world.mover());
    FAIL();
  } catch (const pathfinding::PathError& e) {
    EXPECT_STREQ(e.what(), "Invalid location [-1, -1]");
  }
}

TEST(MoveAreaBoard, ResultsAreInBoardCoordinatesOnAWideBoard) {
  // 9 by 5 with the mover near the right edge: a swapped search would fall off the board.
  World world({".........", ".........", ".........", ".........", "........S"}, walker(1));
  const auto area = world.board().characterGetMoveArea(world.mover());
  // The comparison includes the order, which goes by column and then by row: (8, 5) comes before
  // (9, 4) and (9, 5).
  EXPECT_EQ(area, (std::vector<Cell>{{8, 5}, {9, 4}, {9, 5}}));
}

// One search per candidate, its path costed: what the area is, without the shared flood that
// spares most of those searches.
std::vector<Cell> areaBySearchPerCandidate(World& world) {
  const int range = world.mover().getMovement();
  // The maps are built once for this mover and range, then searched anew for each candidate. The
  // result follows the order of the candidates, which the comparisons with the real area rely on.
  MoveMaps maps(world.board(), world.mover(), range);
  std::vector<Cell> area;
  for (const Cell& c : maps.candidates()) {
    std::optional<std::vector<PathEntry>> path;
    try {
      // A refused goal throws and leaves the path empty. Other errors are not caught here and end
      // the test.
      path = maps.search(maps.start(), c, false);
    } catch (const pathfinding::InvalidGoalError&) {
    }
    // With a path, its cost decides; without one, only the start itself counts, since the mover
    // may always stay where it is.
    if (path ? maps.pathCost(*path) <= range : c == maps.start()) area.push_back(c);
  }
  return area;
}

// There is no expected drawing here: the slow search per candidate supplies the answer, so a case
// needs only a board and a mover.
struct FloodCase {
  const char* name;
  std::vector<std::string> board;
  UnitTraits mover;
};

void PrintTo(const FloodCase& c, std::ostream* os) { *os << c.name; }

class SharedFlood : public ::testing::TestWithParam<FloodCase> {};

TEST_P(SharedFlood, GivesTheAreaOfOneSearchPerCandidate) {
  World world(GetParam().board, GetParam().mover);
  // Both sides use the same world, and the lists must agree in content and in order.
  EXPECT_EQ(world.board().characterGetMoveArea(world.mover()), areaBySearchPerCandidate(world));
}

// Each board aims at something that could make a shared flood disagree with single searches:
// zones, height steps, wide units, passing through walls, or a mover that is shut in.
const FloodCase kFloodCases[] = {
    {"BusyBoard", {"r..E.~.s#", ".F.cS..E.", "~.#..r.fr", "n.E.F.~~.", "r.f.EE.sO"}, walker(6)},
    // Entering a zone is cheaper than its spots' costs say, so the flood's bound must allow it.
    {"ZonesAlongTheWay", {"S....", ".E.E.", ".....", ".E..."}, walker(4)},
    {"StartInsideAZone", {"ES...", ".....", "...E."}, walker(3)},
    {"HeightSteps", {"S1.3.", "2.#2.", ".3..1"}, walker(6)},
    {"HeightStepsForAFlyer", {"S1.3.", "2.#2.", ".3..1"}, {.movement = 4, .flying = true}},
    {"TeleporterThroughWallsAndHoles", {"S#O#.", ".#E#.", "....."},
     {.movement = 5, .teleporting = true}},
    {"WideUnit", {"S....", "...#.", ".....", "#...."}, {.movement = 5, .clearance = 2}},
    {"WiderUnitRefusedGoals", {"S....", ".....", "....."}, {.movement = 4, .clearance = 3}},
    {"NoClearanceGiven", {"S.#..", "....."}, {.movement = 3, .clearance = 0}},
    {"EnemyMoverAmongHeroes", {"FS.F.", "..c..", "F...d"}, {.team = C::TEAM::ENEMY, .movement = 4}},
    {"Walled", {"#S#", "###"}, walker(3)},
    // The search's path to (6, 5) costs 9, one more than the cheapest: the heap's order, not
    // the cheapest cost, decides, so no bound may accept a spot on its own.
    {"SearchPathDearerThanTheCheapest",
     {"f2..r2.#.", "E.f..s..#", "f1..1Or.n", ".s...~f..", "S~.#.f.~."}, walker(8)},
};

INSTANTIATE_TEST_SUITE_P(Boards, SharedFlood, ::testing::ValuesIn(kFloodCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SharedFloodRandomBoards, GiveTheAreaOfOneSearchPerCandidate) {
  // A fixed seed gives the same 300 boards on each run, so a failing round can be repeated.
  std::mt19937 rng(2024);
  for (int round = 0; round < 300; ++round) {
    // The remainders are 0 to 8 and 0 to 4, so adding 1 gives boards from 1 by 1 up to 9 by 5.
    const int width = 1 + static_cast<int>(rng() % 9), height = 1 + static_cast<int>(rng() % 5);
    const auto rows = randomBoard(rng, width, height);
    // Size, board and mover all draw from one generator in this order. Another draw, or a changed
    // order, would alter each later round.
    const UnitTraits mover = randomMover(rng);
    World world(rows, mover);
    // The assertion stops at the first mismatch and prints the round, the traits and the rows,
    // enough to write the board down as a named case above.
    ASSERT_EQ(world.board().characterGetMoveArea(world.mover()), areaBySearchPerCandidate(world))
        << "round " << round << ", movement " << mover.movement << ", clearance "
        << mover.clearance << ::testing::PrintToString(rows);
  }
}

}  // namespace
}  // namespace vostrel::testing
