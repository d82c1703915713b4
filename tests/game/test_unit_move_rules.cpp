// What a cell and a height step cost a unit, whom it may pass, where it may stand, and the
// board's move area and paths with real units as movers.
#include <gtest/gtest.h>

#include <ostream>

#include "battle/control/live_grid_unit.hpp"
#include "core/random.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;

// Cost and closed are separate answers: a cell may be cheap to cross and still be no place to
// stop, as with a teleporter over a hole, which pays 1 but may not stay.
struct CostCase {
  const char* name;
  std::vector<std::string> board;  // the mover 'S' asks about the cell marked by `at`
  std::optional<Status> status;
  Cell at;
  int cost;
  bool closed;
};

// GoogleTest finds this by its argument type and prints the name in failure messages instead of
// the raw bytes of the case.
void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }

class UnitMoveRulesCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(UnitMoveRulesCost, CostAndClosed) {
  const CostCase& c = GetParam();
  UnitWorld world(c.board);
  if (c.status) world.mover->state().statusEffects.set(*c.status, {});
  const MoveCost got = world.mover->getMoveCost(c.at.x, c.at.y);
  EXPECT_EQ(got.cost, c.cost);
  EXPECT_EQ(got.closed, c.closed);
  // A cost of 10 means that the cell cannot be entered, so canMove must agree with cost < 10 while
  // canStand depends on closed alone. The unit's own cell shows the difference: cost 1, yet
  // closed.
  EXPECT_EQ(world.mover->canMove(c.at.x, c.at.y), c.cost < 10);
  EXPECT_EQ(world.mover->canStand(c.at.x, c.at.y), !c.closed);
}

// The three cases with rubble, fire and a zone show how costs add up. The enemy at (3, 2) touches
// (2, 1) diagonally, so a walker pays 1 for the step and 1 each for rubble, fire and zone, 4 in
// all. A flyer saves the rubble and pays 3; a teleporter saves the fire too and pays 2.
const CostCase kCostCases[] = {
    {"OpenGround", {"S.."}, {}, {2, 1}, 1, false},
    {"OwnCellIsClosed", {"S.."}, {}, {1, 1}, 1, true},
    {"HoleBlocksWalkers", {"SO."}, {}, {2, 1}, 10, true},
    {"FlyerEndsOverAHole", {"SO."}, Status::Flying, {2, 1}, 1, false},
    {"IllusionOverAHole", {"SO."}, Status::Illusion, {2, 1}, 1, false},
    {"TeleporterCrossesAHoleOnly", {"SO."}, Status::Teleporting, {2, 1}, 1, true},
    {"WallBlocks", {"S#."}, {}, {2, 1}, 10, true},
    {"ImmaterialCrossesAWallOnly", {"S#."}, Status::Immaterial, {2, 1}, 1, true},
    {"RubbleFireInAZone", {"Sx.", "..E"}, {}, {2, 1}, 4, false},
    {"FlyerStillPaysFire", {"Sx.", "..E"}, Status::Flying, {2, 1}, 3, false},
    {"TeleporterPaysOnlyTheZone", {"Sx.", "..E"}, Status::Teleporting, {2, 1}, 2, false},
    {"EvadingIgnoresTheZone", {"S..", "..E"}, Status::Evading, {2, 1}, 1, false},
    {"FlyerIgnoresWater", {"S~."}, Status::Flying, {2, 1}, 1, false},
    {"WaterCosts", {"S~."}, {}, {2, 1}, 2, false},
    {"OccupiedCellClosed", {"SH."}, {}, {2, 1}, 1, true},
    {"OffTheBoard", {"S.."}, {}, {4, 1}, 10, true},
};

// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UnitMoveRulesCost, ::testing::ValuesIn(kCostCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(UnitMoveRules, HeightSteps) {
  UnitWorld world({"S.1234"});
  Character& s = *world.mover;
  // The offset toK counts from column 2, and on this board it is also the height climbed: 1 leads
  // to column 3 at height 1, 3 to column 5 at height 3.
  struct Row {
    int toK;
    std::optional<Status> status;
    int cost;
    bool possible;
  };
  // Column 2 has height 0; columns 3..6 heights 1..4.
  for (const Row& r : {Row{1, {}, 0, true}, Row{2, {}, 1, true}, Row{3, {}, 5, false},
                       Row{4, {}, 5, false}, Row{3, Status::Flying, 1, true},
                       Row{4, Status::Teleporting, 1, true}, Row{3, Status::Immaterial, 1, true}}) {
    if (r.status) s.state().statusEffects.set(*r.status, {});
    const HeightCost got = s.getHeightCost(2, 1, 2 + r.toK, 1);
    EXPECT_EQ(got.cost, r.cost) << r.toK;
    EXPECT_EQ(got.possible, r.possible) << r.toK;
    // The same unit serves all the rows, so a status left on it would carry over into the next
    // one.
    if (r.status) s.state().statusEffects.remove(*r.status);
  }
  EXPECT_TRUE(s.hasHeightLOS(2, 1, 5, 1, 1));   // three up from next door
  EXPECT_FALSE(s.hasHeightLOS(2, 1, 6, 1, 1));  // four up
  EXPECT_TRUE(s.hasHeightLOS(2, 1, 6, 1, 2));   // one more level a cell further
}

TEST(UnitMoveRules, WhomAUnitMayPass) {
  UnitWorld world({"SHEnd"});
  Character& s = *world.mover;
  Character& hero = world.at(2, 1);
  Character& enemy = world.at(3, 1);
  Character& crate = world.at(4, 1);
  Character& door = world.at(5, 1);
  EXPECT_TRUE(s.canPass(hero));
  EXPECT_FALSE(s.canPass(enemy));
  EXPECT_FALSE(s.canPass(crate));
  EXPECT_TRUE(s.canPass(door));
  // Evading opens the way past enemies but not past objects; Flying, tried next, does the reverse.
  // Each is removed before the next so that the answers do not mix.
  s.state().statusEffects.set(Status::Evading, {});
  EXPECT_TRUE(s.canPass(enemy));
  EXPECT_FALSE(s.canPass(crate));
  s.state().statusEffects.remove(Status::Evading);
  s.state().statusEffects.set(Status::Flying, {});
  EXPECT_TRUE(s.canPass(crate));
  EXPECT_FALSE(s.canPass(enemy));
  s.state().statusEffects.remove(Status::Flying);
  // From here the status is on the unit being passed and not on the mover, which has none left.
  enemy.state().statusEffects.set(Status::Passable, {});
  EXPECT_TRUE(s.canPass(enemy));
  crate.state().statusEffects.set(Status::Immaterial, {});
  EXPECT_TRUE(s.canPass(crate));
}

TEST(UnitMoveRules, FieldEdgesTurnsAndRandomMoves) {
  UnitWorld world({".........", ".........", "S........", ".........", "........n"});
  Character& s = *world.mover;
  EXPECT_TRUE(s.isEdgeOfField());
  // One cell beyond each side of the nine by five board, whose cells count from 1.
  for (const Cell c : {Cell{0, 3}, Cell{10, 3}, Cell{3, 0}, Cell{3, 6}}) {
    EXPECT_TRUE(s.isOutOfField(c.x, c.y)) << c.x << "," << c.y;
  }
  EXPECT_FALSE(s.isOutOfField());
  EXPECT_FALSE(s.isOutOfField(0, std::nullopt));  // a cell without both coordinates is on it
  EXPECT_TRUE(s.hasTurn());
  EXPECT_FALSE(world.at(9, 5).hasTurn());

  // Without a list the unit stays on its own cell, whereas an empty list gives no move at all.
  EXPECT_EQ(s.getRandomMove(std::nullopt), (Cell{1, 3}));
  EXPECT_FALSE(s.getRandomMove(std::vector<Cell>{}).has_value());
  const std::vector<Cell> moves = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
  // The replay starts from the seed and makes one draw per move, so it matches only if nothing
  // before the loop, the two calls above included, has drawn from the world's rules generator.
  battle::BattleRandom replay(7);  // the world's seed
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(s.getRandomMove(moves), moves[*anyIndex(replay.rules(), moves.size())]);
  }
}

struct AreaCase {
  const char* name;
  std::vector<std::string> board;
  std::vector<std::string> expected;
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class UnitMoveRulesArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(UnitMoveRulesArea, BoardMoveAreaWithRealUnits) {
  const AreaCase& c = GetParam();
  UnitWorld world(c.board);  // the hero moves 3
  const auto area = world.board.board().characterGetMoveArea(*world.mover);
  std::vector<std::string> drawn = c.board;
  for (const Cell& cell : area) {
    // Cells are (column, row) from 1, the drawing is indexed by row and then column from 0.
    drawn[static_cast<std::size_t>(cell.y - 1)][static_cast<std::size_t>(cell.x - 1)] = '*';
  }
  EXPECT_EQ(drawn, c.expected);
}

// With 3 points to spend, a hero at (3, 1) is passed for 1, so (4, 1) is reached for 3. Passing
// the friendly unit costs 2, which brings (4, 1) to 4 and out of reach. Letters left in the
// expected rows are cells where the mover may not end.
const AreaCase kAreaCases[] = {
    {"OpenGround", {".......", "...S...", "......."}, {".*****.", "*******", ".*****."}},
    {"HeroPassesAHeroFree", {"S.H.."}, {"**H*."}},
    {"FriendlyCostsOneMoreToPass", {"S.F.."}, {"**F.."}},
    {"EnemyBlocksAndItsZoneIsEnteredFree", {"S..E."}, {"***E."}},
    {"HoleAndWall", {"SO.", ".#.", "..."}, {"*O.", "*#.", "**."}},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnitMoveRulesArea, ::testing::ValuesIn(kAreaCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// A query gathers the enemies' zones once and then asks only them: every cell, the ring just
// off the board too, must cost what the unit says cell by cell.
struct OnceCase {
  // The name is more than a label here: a name containing NoZone makes the test demand that no
  // cell lies in a zone, and any other name that at least one does.
  const char* name;
  std::vector<std::string> board;  // the mover is 'S'
  std::optional<Status> moverStatus;
  Cell other;  // a unit changed by `change`
  void (*change)(Character&);
};

void PrintTo(const OnceCase& c, std::ostream* os) { *os << c.name; }

void leaveAsIs(Character&) {}
void putToSleep(Character& u) { u.state().statusEffects.set(Status::Sleep, {}); }
void knockOut(Character& u) { u.setKO(); }
void widenZone(Character& u) { u.state().stats["zoc"] = 2; }

void expectSameAnswers(const Character& unit, const MoveRules& rules, int width, int height,
                       const std::string& asked) {
  // Running from 0 to one past the size takes in the ring around the board, where the gathered
  // rules must give the same answers as the unit.
  for (int j = 0; j <= height + 1; ++j) {
    for (int i = 0; i <= width + 1; ++i) {
      const MoveCost one = unit.getMoveCost(i, j), once = rules.moveCost(i, j);
      EXPECT_EQ(once.cost, one.cost) << asked << " at " << i << "," << j;
      EXPECT_EQ(once.closed, one.closed) << asked << " at " << i << "," << j;
      EXPECT_EQ(rules.isOtherZocArea(i, j), unit.isOtherZocArea(i, j))
          << asked << " at " << i << "," << j;
    }
  }
}

class UnitMoveRulesOnce : public ::testing::TestWithParam<OnceCase> {};

TEST_P(UnitMoveRulesOnce, AnswersAsTheUnitDoesCellByCell) {
  const OnceCase& c = GetParam();
  UnitWorld world(c.board);
  Character& s = *world.mover;
  if (c.moverStatus) s.state().statusEffects.set(*c.moverStatus, {});
  // The change has to come before moveRules is called, because the rules gather the zones once and
  // would not notice it afterwards.
  c.change(world.at(c.other.x, c.other.y));
  const int width = static_cast<int>(c.board.front().size());
  const int height = static_cast<int>(c.board.size());
  int zoned = 0;
  for (int j = 1; j <= height; ++j)
    for (int i = 1; i <= width; ++i) zoned += s.isOtherZocArea(i, j) ? 1 : 0;
  expectSameAnswers(s, *s.moveRules(), width, height, "unit");
  const battle::LiveGridUnit standIn(s);
  expectSameAnswers(s, *standIn.moveRules(), width, height, "grid stand-in");
  // On each of these boards the mover is drawn at (1, 1), so standing there is no change and the
  // answers must equal the unit's own.
  const battle::StandingAt elsewhere(s, Cell{1, 1});
  expectSameAnswers(s, *elsewhere.moveRules(), width, height, "standing elsewhere");
  // A board without any zone would prove nothing about the gathered ones.
  if (std::string(c.name).find("NoZone") == std::string::npos) EXPECT_GT(zoned, 0);
  else EXPECT_EQ(zoned, 0);
}

// In the sleeper's case the second enemy at (3, 2) is awake and keeps the zone count above zero.
// For the confused mover the neighbouring hero counts as an enemy, which is why that board has a
// zone although it shows only allies.
const OnceCase kOnceCases[] = {
    {"OpenGround", {"S....", "..E..", "....."}, {}, {3, 2}, leaveAsIs},
    {"TerrainUnderTheZone", {"Sx~f.", "r.E.O", "..#.."}, {}, {3, 2}, leaveAsIs},
    {"WallCornerHidesADiagonal", {"S...", "..#.", ".#E."}, {}, {3, 3}, leaveAsIs},
    {"WiderZone", {"S......", "...E...", "......."}, {}, {4, 2}, widenZone},
    {"TwoEnemiesOneAsleep", {"S...E", "..E.."}, {}, {5, 1}, putToSleep},
    {"KnockedOutEnemyNoZone", {"S....", "..E.."}, {}, {3, 2}, knockOut},
    {"AlliesAndObjectsNoZone", {"SH.n.", "..F.c"}, {}, {2, 1}, leaveAsIs},
    {"EvadingNoZone", {"S....", "..E.."}, Status::Evading, {3, 2}, leaveAsIs},
    {"ConfusedFearsItsOwnSide", {"S....", "..H.."}, Status::Confuse, {3, 2}, leaveAsIs},
    {"FlyerOverHoles", {"SOO..", "..E.O"}, Status::Flying, {3, 2}, leaveAsIs},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnitMoveRulesOnce, ::testing::ValuesIn(kOnceCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(UnitMoveRules, PathToAnEnemyEndsNextToIt) {
  UnitWorld world({"S...E"});
  Character& e = world.at(5, 1);
  // One row comes back per target. Its path begins with the mover's own cell and stops at column
  // 4, since the enemy's cell cannot be entered.
  const auto rows = world.board.board().characterGetPathToTargets(*world.mover, {&e});
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_FALSE(rows[0].path.empty());
  EXPECT_EQ(rows[0].path.front().x, 1);
  EXPECT_EQ(rows[0].path.back().x, 4);
}

}  // namespace
}  // namespace vostrel::testing
