// The AI's cell and target queries on drawn boards.
#include <gtest/gtest.h>

#include "ai_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::AttackableEntry;
using battle::MoveList;
using battle::Status;

// getZocPosition knows nothing of the board's edges. For (1,1) it returns cells with column or row
// 0 as well, and the vector comparison also pins their order: clockwise from the upper left.
// Keeping to the board is left to the move list.
TEST(AiQueries, ACornerUnitStillHasEightCellsOfWhichThreeAreOnTheBoard) {
  AiBattle world({"E...", "....", "...."});
  Character& corner = world.at(1, 1);
  Character& u = world.monster(4, 3);
  const std::vector<Cell> around = battle::getZocPosition({1, 1});
  EXPECT_EQ(around, (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2},
                                       {0, 1}}));
  // Drawn from those in the move list only.
  const MoveList cells = world.scored(world.allCells());
  battle::AI ai = world.ai(u);
  std::set<std::pair<int, int>> drawn;
  // The draw is random, so it takes many rounds to see every candidate. With even chances, the
  // odds that one of the three cells is missing after sixty draws are below one in a billion.
  for (int n = 0; n < 60; ++n) {
    const auto c = ai.getZocPositionInMoveList(corner, cells);
    ASSERT_TRUE(c);
    drawn.insert({c->x, c->y});
  }
  EXPECT_EQ(drawn, (std::set<std::pair<int, int>>{{2, 1}, {2, 2}, {1, 2}}));
  // (4,1) is not a neighbour of (1,1), so there is nothing to draw from and the result is empty
  // instead of a cell outside the list.
  EXPECT_FALSE(ai.getZocPositionInMoveList(corner, world.scored({{4, 1}})));
}

// The near hero at (2,2) is a diagonal neighbour of the unit, the far one at (4,1) is three cells
// off and just within range 3. The last row sets all three statuses at once: sonar has to lift
// both limits, not just one.
TEST(AiQueries, BlindAndHideLimitTheTargetsToTheZoneOfControl) {
  struct Case {
    const char* what;
    bool blind, hidden, sonar;
    std::vector<int> seen;  // the targets' columns: 2 next to the unit, 4 three cells off
  };
  const Case cases[] = {
      {"plain", false, false, false, {2, 4}},
      {"blind", true, false, false, {2}},
      {"hidden targets", false, true, false, {2}},
      {"sonar", true, true, true, {2, 4}},
  };
  for (const Case& c : cases) {
    AiBattle world({".....", "....."});
    Character& u = world.monster(1, 1);
    u.state().stats["range"] = 3;
    Character& near = world.hero(2, 2);
    Character& far = world.hero(4, 1);
    if (c.blind) u.state().statusEffects.set(Status::Blind, {});
    if (c.sonar) u.state().statusEffects.set(Status::SonarVision, {});
    if (c.hidden) {
      near.state().statusEffects.set(Status::Hide, {});
      far.state().statusEffects.set(Status::Hide, {});
    }
    // The move list holds the unit's own cell alone, so the far hero cannot come into the zone of
    // control by a step closer.
    const auto entries = world.ai(u).getAttackableCharacters({&near, &far},
                                                             world.scored({{1, 1}}));
    std::vector<int> columns;
    for (const AttackableEntry& e : entries) columns.push_back(e.chara->getCell()->x);
    EXPECT_EQ(columns, c.seen) << c.what;
  }
}

TEST(AiQueries, TheAttackCellIsTheFirstInRangeOrTheBestByPriority) {
  // Cells (2,1) and (3,2) both reach the hero at (4,1); at (3,2) the unit stands beside it.
  AiBattle world({"E..H.", "....H"});
  Character& u = world.at(1, 1);
  Character& target = world.at(4, 1);
  u.state().stats["range"] = 2;
  // (3,2) is listed first so that list order and priority give different answers. (1,1) is three
  // cells from the target, beyond range 2, and drops out for either profile.
  const MoveList cells{{{3, 2}, 0}, {{2, 1}, 0}, {{1, 1}, 0}};

  u.state().aiInfo.id = AiTypes::VARMINT;  // no longRange: the list's first that reaches
  auto entries = world.ai(u).getAttackableCharacters({&target}, cells);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].move, (Cell{3, 2}));
  EXPECT_EQ(entries[0].zocEnemiesCount, 1);

  u.state().aiInfo.id = AiTypes::LONGRANGESTAY;  // fewer enemies beside it, then farther
  entries = world.ai(u).getAttackableCharacters({&target}, cells);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].move, (Cell{2, 1}));
  EXPECT_EQ(entries[0].distance, 2);
  EXPECT_EQ(entries[0].zocEnemiesCount, 0);

  // A better cell score outweighs everything else.
  const MoveList scored{{{3, 2}, 50}, {{2, 1}, 0}};
  // Still the long range profile: 50 against 0 brings back the crowded cell that the profile
  // turned down a moment ago.
  entries = world.ai(u).getAttackableCharacters({&target}, scored);
  EXPECT_EQ(entries[0].move, (Cell{3, 2}));
  EXPECT_EQ(u.getCell(), (std::optional<Cell>{Cell{1, 1}})) << "the unit never moved";
}

// The barrels at (1,1), (2,1) and (1,2) all touch one another. A search that did not remember the
// ones it had visited would go round this ring without end.
TEST(AiQueries, AChainOfExplosivesInOneAnothersZonesEndsTheSearch) {
  AiBattle world({"nn...", "n....", "....."});
  // Units are numbered in the order drawn, so the first three are the barrels. The monster is
  // added afterwards and does not shift them.
  for (int k : {0, 1, 2}) {
    Character& o = *world.mission.units[static_cast<std::size_t>(k)];
    o.state().statusEffects.set(Status::Explosive, {});
  }
  Character& u = world.monster(5, 3);
  Character& first = world.at(1, 1);
  battle::AI ai = world.ai(u);
  // (3,1) is two columns from the first barrel, so it is caught through the second one at (2,1).
  EXPECT_TRUE(ai.checkChainExplosive({3, 1}, first)) << "beside the second barrel";
  EXPECT_TRUE(ai.checkChainExplosive({2, 2}, first));
  EXPECT_FALSE(ai.checkChainExplosive({4, 3}, first)) << "out of reach of every barrel";
  Character& plain = world.add(kObjectId, C::TEAM::NEUTRAL, 5, 1);
  // (4,1) touches this object, but a start that is not explosive sets nothing off.
  EXPECT_FALSE(ai.checkChainExplosive({4, 1}, plain)) << "not explosive";
}

TEST(AiQueries, ThePathStopWalksBackToAUsableCell) {
  // The third number grows by one with each step, so a movement of 2 points at (3,1).
  const std::vector<vostrel::PathEntry> path{{1, 1, 0}, {2, 1, 1}, {3, 1, 2}, {4, 1, 3}, {5, 1, 4}};
  struct Case {
    const char* what;
    MoveList cells;
    int movement;
    std::optional<Cell> stop;
  };
  // The search starts at the last path cell the movement allows and steps back until a cell is in
  // the list and scored well enough: -500 still passes, -1000 does not. With movement 2 and (3,1)
  // at -1000 it falls back to (2,1). If no path cell will do, the best scored cell of the list is
  // taken, even off the path.
  const Case cases[] = {
      {"as far as the movement", {{{1, 1}, 0}, {{2, 1}, 0}, {{3, 1}, 0}, {{4, 1}, 0}}, 2,
       Cell{3, 1}},
      {"a short path from its end", {{{5, 1}, 0}, {{1, 1}, 0}}, 9, Cell{5, 1}},
      {"past a hazard", {{{1, 1}, 0}, {{2, 1}, 0}, {{3, 1}, -1000}}, 2, Cell{2, 1}},
      {"at the threshold", {{{3, 1}, -500}}, 2, Cell{3, 1}},
      {"none: the best cell", {{{4, 4}, 100}, {{5, 5}, 0}}, 2, Cell{4, 4}},
      {"nothing at all", {}, 2, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(battle::calcMovePositionFromPath(path, c.cells, c.movement), c.stop) << c.what;
}

TEST(AiQueries, TheFarthestCellAndTheDamagedIds) {
  AiBattle world({".....", "....."});
  Character& u = world.monster(1, 1);
  Character& ally = world.monster(2, 2);
  Character& a = world.hero(5, 1);
  Character& b = world.hero(5, 2);
  battle::AI ai = world.ai(u);
  // Distances are summed over both heroes, columns plus rows: (2,1) gives 3 + 4 = 7. (1,2) stands
  // before (1,1) in the list, which decides their tie at 9.
  const MoveList cells = world.scored({{4, 1}, {1, 2}, {1, 1}, {2, 1}});
  // Sums: (4,1) 3, (1,2) 9, (1,1) 9: the first of equal sums.
  EXPECT_EQ(ai.getFarthestPosition({&a, &b}, cells), (Cell{1, 2}));
  EXPECT_FALSE(ai.getFarthestPosition({}, cells));
  EXPECT_FALSE(ai.getFarthestPosition({&a}, {}));

  // Damage is recorded with the one who dealt it, under the victim's id. Two attackers hit the
  // first hero, so its id comes back twice: the result is not a set.
  ally.state().battleStats.damage[a.getId()] = 10;
  u.state().battleStats.damage[a.getId()] = 5;
  u.state().battleStats.damage[b.getId()] = 5;
  woundTo(b, 0);  // knocked out: no longer counts
  EXPECT_EQ(ai.getDamagedCharacters(), (std::vector<int>{a.getId(), a.getId()}));
}

// The order follows the move list, not the allies passed in: (4,2) touches the right ally, (2,2)
// the left one. (2,1) touches the left one too but does not add it again. The charmed ally is
// beside (2,2) and the unit itself beside (4,2), yet both are left out.
TEST(AiQueries, AssistableAlliesInTheOrderFound) {
  AiBattle world({"E....", "....E", "E...."});
  Character& u = world.monster(3, 2);
  Character& left = world.at(1, 1);
  Character& right = world.at(5, 2);
  Character& charmed = world.at(1, 3);
  charmed.state().statusEffects.set(Status::Charm, {});
  const auto found = world.ai(u).getAssitableCharacters(
      {&left, &right, &charmed, &u}, world.scored({{4, 2}, {2, 2}, {2, 1}}));
  EXPECT_EQ(found, (std::vector<Character*>{&right, &left}));
}

}  // namespace
}  // namespace vostrel::testing
