// Move areas on hand-drawn boards ('*' marks a reachable spot, the mover's own included).
#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "pathfinding/pathfinder.hpp"

namespace vostrel::testing {
namespace {

struct AreaCase {
  const char* name;
  std::vector<std::string> board;
  UnitTraits mover;
  std::vector<std::string> expected;
};

class MoveArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(MoveArea, ReachesExactlyTheMarkedSpots) {
  const AreaCase& c = GetParam();
  World world(c.board, c.mover);
  const auto area = world.board().characterGetMoveArea(world.mover());
  EXPECT_EQ(world.mark(area, c.board), c.expected);
  EXPECT_NE(std::find(area.begin(), area.end(), *world.mover().getCell()), area.end());
}

UnitTraits walker(int movement) { return {.movement = movement}; }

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

INSTANTIATE_TEST_SUITE_P(Boards, MoveArea, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MoveAreaFailures, UnitOnTheSideOrOffTheBoard) {
  World world({"S.."}, walker(2));
  TestUnit stranger(world, 99, walker(2));
  try {
    world.board().characterGetMoveArea(stranger);
    FAIL();
  } catch (const pathfinding::PathError& e) {
    EXPECT_STREQ(e.what(), "character isn't on board");
  }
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
  EXPECT_EQ(area, (std::vector<Cell>{{8, 5}, {9, 4}, {9, 5}}));
}

}  // namespace
}  // namespace vostrel::testing
