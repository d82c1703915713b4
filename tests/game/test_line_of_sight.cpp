// Line of sight and cover on hand-drawn boards. 'S' looks at the target cell (the unit there,
// if any).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "board_fixture.hpp"
#include "battle/rules/line_of_sight.hpp"

namespace vostrel::testing {
namespace {

namespace Env = C::ENVIRONMENT;

// One row of the sight table, filled by position, so the order of the fields is part of every row:
// weather, wind and light are neighbouring ints, and swapping two of them would still compile.
// Cells count from 1, so in "SE" the viewer stands on 1,1 and the target on 2,1.
struct SightCase {
  const char* name;
  std::vector<std::string> board;
  Cell target;
  bool visible;
  int cover;
  UnitTraits viewer = {};
  int weather = 0, wind = 0, light = 0;
  bool strict = false;
  // Aims at the bare cell even when a unit stands on it.
  bool targetIsCell = false;
  // Runs on the finished world, for changes that a letter on the board cannot express.
  std::function<void(World&)> setup = {};
};

// Shown for the parameter in test listings and failures, instead of the struct's raw bytes.
void PrintTo(const SightCase& c, std::ostream* os) {
  *os << c.name << " (target " << c.target.x << "," << c.target.y << ": "
      << (c.visible ? "visible" : "hidden") << ", cover " << c.cover << ")";
}

// The setup has to run first, because the target's traits and the viewer's last cell must be in
// place before the line is traced. The field's callback holds the world by reference, so the field
// must not outlive it.
SightResult look(World& world, const SightCase& c) {
  if (c.setup) c.setup(world);
  const SightField field{world.board(),
                         [&world](int x, int y, int kind) { return world.hasEffect(x, y, kind); },
                         c.weather, c.wind, c.light};
  const Mover* unit = world.board().getCharacterAtPosition(c.target.x, c.target.y);
  // An empty cell gives no unit, and then the cell itself is the target.
  const SightEnd target = (unit && !c.targetIsCell) ? SightEnd::of(*unit)
                                                   : SightEnd::at(c.target.x, c.target.y);
  return hasLineOfSight(field, SightEnd::of(world.mover()), target, false, c.strict);
}

class LineOfSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(LineOfSight, VisibilityAndCover) {
  const SightCase& c = GetParam();
  // Each case builds its own world, so traits changed by one setup cannot reach the next case.
  World world(c.board, c.viewer);
  const SightResult r = look(world, c);
  EXPECT_EQ(r.visible, c.visible);
  EXPECT_EQ(r.cover, c.cover);
}


// The coordinates must name a cell that holds a TestUnit, since the result is cast and used
// without a check.
void traitsAt(World& w, int x, int y, const std::function<void(UnitTraits&)>& f) {
  f(static_cast<TestUnit*>(w.board().getCharacterAtPosition(x, y))->traits());
}

// The expected figures fit a charge for the cells between the two ends, rounded up to a step of
// 25: wind over "S..E" is 2 x 15 = 30, so 50. Accuracy then shifts the step by 100 minus its
// value: one unit and one windy cell make 65, step 75, and accuracy 150 leaves 25. Accuracy 90
// lifts 100 to 110, which is past the 100 that can still be seen. Cover 100 alone does not tell
// visibility, as blind, hidden and fallen cases expect it with a hidden target.
const SightCase kCases[] = {
    {"AdjacentIsClear", {"SE"}, {2, 1}, true, 0},
    {"DiagonalWithWallsOnBothCorners", {"S#", "#E"}, {2, 2}, false, 300},
    {"DiagonalWithAWallOnOneCorner", {"S#", ".E"}, {2, 2}, true, 0},
    {"OneUnitBetween", {"SEE"}, {3, 1}, true, 50},
    {"TwoUnitsBetween", {"SEEE"}, {4, 1}, true, 100},
    {"TwoUnitsBetweenAtAccuracy90", {"SEEE"}, {4, 1}, false, 110, {.accuracy = 90}},
    {"ThreeUnitsBetween", {"SEEEE"}, {5, 1}, false, 300},
    {"WallBetween", {"S#E"}, {3, 1}, false, 300},
    {"DarknessFiveAway", {"S....E"}, {6, 1}, true, 100, {}, 0, 0, Env::DARK},
    {"DarknessSixAway", {"S.....E"}, {7, 1}, false, 300, {}, 0, 0, Env::DARK},
    {"DarknessWithNightVision", {"S.....E"}, {7, 1}, true, 0, {.nightVision = true}, 0, 0,
     Env::DARK},
    {"WindyAddsFifteenACell", {"S..E"}, {4, 1}, true, 50, {}, 0, Env::WINDY},
    {"StormAndDarknessAddFiftyACell", {"S..E"}, {4, 1}, true, 100, {}, 0, Env::STORM, Env::DARK},
    {"SmokeOnTheTargetCell", {"S.s"}, {3, 1}, true, 0},
    {"SmokeBetween", {"Ss."}, {3, 1}, true, 25},
    {"SmokeAndRainCountOnce", {"Ss."}, {3, 1}, true, 25, {}, Env::RAIN},
    {"RainAlone", {"S.."}, {3, 1}, true, 25, {}, Env::RAIN},
    {"BlindSeesNoEnemyFarAway", {"S.E"}, {3, 1}, false, 100, {.blind = true}},
    {"BlindSeesAnEnemyNextToIt", {"S.", ".E"}, {2, 2}, true, 0, {.blind = true}},
    {"BlindSeesAnAllyThroughMurk", {"S.F"}, {3, 1}, true, 25, {.blind = true}},
    {"HiddenEnemyFarAway", {"S.E"}, {3, 1}, false, 100, {}, 0, 0, 0, false, false,
     [](World& w) { traitsAt(w, 3, 1, [](UnitTraits& t) { t.hide = true; }); }},
    {"HiddenEnemySeenBySonar", {"S.E"}, {3, 1}, true, 0, {.sonar = true}, 0, 0, 0, false, false,
     [](World& w) { traitsAt(w, 3, 1, [](UnitTraits& t) { t.hide = true; }); }},
    {"HiddenEnemyOnADiagonal", {"S.", ".E"}, {2, 2}, true, 0, {}, 0, 0, 0, false, false,
     [](World& w) { traitsAt(w, 2, 2, [](UnitTraits& t) { t.hide = true; }); }},
    {"FallenTargetIsNeverSeen", {"SE"}, {2, 1}, false, 100, {}, 0, 0, 0, false, false,
     [](World& w) { traitsAt(w, 2, 1, [](UnitTraits& t) { t.fallen = true; }); }},
    {"Accuracy150TurnsStep75Into25", {"SEE"}, {3, 1}, true, 25, {.accuracy = 150}, 0,
     Env::WINDY},
    {"Accuracy80TurnsStep0Into20", {"SE"}, {2, 1}, true, 20, {.accuracy = 80}},
    {"IgnoreObstaclesSeesThroughWalls", {"S#E"}, {3, 1}, true, 0, {.ignoreObstacles = true}},
    {"IgnoreObstaclesNotWhenStrict", {"S#E"}, {3, 1}, false, 300, {.ignoreObstacles = true}, 0,
     0, 0, true},
    {"ImmaterialUnitGivesNoCover", {"SEE"}, {3, 1}, true, 0, {}, 0, 0, 0, false, false,
     [](World& w) { traitsAt(w, 2, 1, [](UnitTraits& t) { t.immaterial = true; }); }},
    {"SameCell", {"S."}, {1, 1}, true, 0, {}, 0, 0, 0, false, true},
    {"KnockedOutLooksFromItsLastCell", {"S#.E"}, {4, 1}, true, 0, {.ko = true}, 0, 0, 0, false,
     false, [](World& w) { w.mover().setLastCell({3, 1}); }},
};

// The case name becomes the end of the test's name, so it must be unique in the table and hold
// nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Boards, LineOfSight, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A hidden unit on 2,1 and a wall on 3,1 stand before the target on 5,1, which shows that the
// obstacle list and the cover are separate results.
TEST(LineOfSightResult, ListsObstaclesInOrderAndTheLineWithoutTheOrigin) {
  World world({"SE#.E"});
  traitsAt(world, 2, 1, [](UnitTraits& t) { t.hide = true; });
  const SightField field{world.board(), [&world](int x, int y, int k) { return world.hasEffect(x, y, k); }};
  const Mover* hidden = world.board().getCharacterAtPosition(2, 1);
  const SightResult r = hasLineOfSight(field, SightEnd::of(world.mover()),
                                       SightEnd::of(*world.board().getCharacterAtPosition(5, 1)));
  EXPECT_FALSE(r.visible);
  EXPECT_EQ(r.cover, 300);
  // Stops the test here on a wrong size, because the next lines index both entries.
  ASSERT_EQ(r.obstacles.size(), 2u);
  EXPECT_EQ(std::get<const Mover*>(r.obstacles[0]), hidden);  // no cover, still listed
  EXPECT_EQ(std::get<Cell>(r.obstacles[1]), (Cell{3, 1}));
  // The line runs on past the wall up to and including the target's cell.
  EXPECT_EQ(r.line, (std::vector<Cell>{{2, 1}, {3, 1}, {4, 1}, {5, 1}}));

  // A default SightEnd names neither a unit nor a cell, and gives a hidden result with cover 100
  // and no line.
  const SightResult none = hasLineOfSight(field, SightEnd::of(world.mover()), SightEnd{});
  EXPECT_FALSE(none.visible);
  EXPECT_EQ(none.cover, 100);
  EXPECT_TRUE(none.line.empty());
}

}  // namespace
}  // namespace vostrel::testing
