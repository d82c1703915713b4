// Who stands where and which board effects lie on or around a cell.
#include <gtest/gtest.h>

#include "grid_fixture.hpp"

namespace vostrel::testing {
namespace {

// Keeps the order of the units, so the comparisons below check the sequence as well as the
// members. Each pointer must be non-null.
std::vector<int> idsOf(const std::vector<GridUnit*>& units) {
  std::vector<int> ids;
  for (const GridUnit* u : units) ids.push_back(u->getId());
  return ids;
}

TEST(GridQueries, UnitsAroundACellComeClockwiseFromAbove) {
  // Units 1-9 fill the block around (5, 3), numbered row by row.
  GridWorld world({".........", "...EEE...", "...EEE...", "...EEE...", "........."});
  // (0,0)=5, (0,-1)=2, (1,-1)=3, (1,0)=6, (1,1)=9, (0,1)=8, (-1,1)=7, (-1,0)=4, (-1,-1)=1
  EXPECT_EQ(idsOf(world.grid.getCharactersWithinArea(5, 3, true)),
            (std::vector<int>{5, 2, 3, 6, 9, 8, 7, 4, 1}));
  // The last argument decides about the unit on the centre cell: with true it comes first, with
  // false it is left out and the ring around it keeps its order.
  EXPECT_EQ(idsOf(world.grid.getCharactersWithinArea(5, 3, false)),
            (std::vector<int>{2, 3, 6, 9, 8, 7, 4, 1}));
}

// Above and to the left of (1, 1) there is no grid. Going clockwise, what remains is right, lower
// right and below, which gives 2, 4, 3 and not the row order 2, 3, 4.
TEST(GridQueries, AtACornerOnlyTheCellsOnTheGridCount) {
  GridWorld world({"EE.......", "EE.......", ".........", ".........", "........."});
  // Ids: (1,1)=1, (2,1)=2, (1,2)=3, (2,2)=4.
  EXPECT_EQ(idsOf(world.grid.getCharactersWithinArea(1, 1, false)), (std::vector<int>{2, 4, 3}));
  EXPECT_EQ(idsOf(world.grid.getCharactersWithinArea(1, 1, true)), (std::vector<int>{1, 2, 4, 3}));
}

TEST(GridQueries, EffectsInTheBlockComeRowByRowOnePerCell) {
  GridWorld world({".........", "ss.......", "s........", ".........", "........."});
  world.effect(1, 2, {.kind = Kind::SMOKE});  // a second one on (1, 2) is not counted
  // Lies inside the block but is of another kind, so it must not turn up among the smoke.
  world.effect(2, 3, {.kind = Kind::FIRE});
  // The block includes the cell asked about. The board's own effects are laid first, so the three
  // smokes are effects 0 to 2 and the extra one on (1, 2) is effect 3; the first one on a cell is
  // the one returned.
  const auto found = world.grid.getBoardEffectInZOC(1, 2, Kind::SMOKE);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], &world.effects[0]);  // (1, 2)
  EXPECT_EQ(found[1], &world.effects[1]);  // (2, 2)
  EXPECT_EQ(found[2], &world.effects[2]);  // (1, 3)
  // The block at the far corner is cut off by two edges and holds no smoke, which gives an empty
  // list.
  EXPECT_TRUE(world.grid.getBoardEffectInZOC(9, 5, Kind::SMOKE).empty());
}

// The three walls of the board take effects 0 to 2. The others are added afterwards and compared
// by address, so adding an effect must not move those already there.
TEST(GridQueries, TriggersWallsDamageAndBoosts) {
  GridWorld world({"#........", ".........", "....#....", ".........", "........#"});
  FakeEffect& trigger = world.effect(2, 2, {.kind = Kind::TRIGGER});
  FakeEffect& fire = world.effect(3, 3, {.kind = Kind::FIRE, .hurts = true});
  world.effect(3, 3, {.kind = Kind::SMOKE});  // plain smoke hurts no one
  // Smoke with subKind set counts as damaging although hurts is not set.
  FakeEffect& gas = world.effect(3, 3, {.kind = Kind::SMOKE, .subKind = true});
  FakeEffect& boost = world.effect(3, 3, {.kind = Kind::BOOST});
  FakeEffect& trap = world.effect(3, 3, {.kind = Kind::TRAP, .hurts = true});
  EXPECT_EQ(world.grid.getTrigger(2, 2), &trigger);
  EXPECT_EQ(world.grid.getTrigger(3, 3), nullptr);
  EXPECT_EQ(world.grid.getWalls(),
            (std::vector<GridEffect*>{&world.effects[0], &world.effects[1], &world.effects[2]}));
  // The list keeps the order in which the effects were laid: fire, gas, trap. Plain smoke and the
  // boost between them are passed over.
  EXPECT_EQ(world.grid.getDamageEffectsAtPosition(3, 3), (std::vector<GridEffect*>{&fire, &gas, &trap}));
  EXPECT_EQ(world.grid.getBoostEffectsAtPosition(3, 3), (std::vector<GridEffect*>{&boost}));
  // Columns 0 and 10 are just off the grid; these lookups answer with an empty list.
  EXPECT_TRUE(world.grid.getDamageEffectsAtPosition(0, 3).empty());
  EXPECT_TRUE(world.grid.getBoostEffectsAtPosition(10, 3).empty());
}

TEST(GridQueries, RemovingAUnitNeedsItToStandThere) {
  GridWorld world({".E.......", ".........", ".........", ".........", "........."});
  FakeUnit& enemy = world.at(2, 1);
  // The enemy stands on (2, 1), so naming (3, 1) must change neither the cell nor the position the
  // unit holds.
  world.grid.removeCharacterAtPosition(enemy, 3, 1);
  EXPECT_EQ(world.grid.getCharacterAtPosition(2, 1), &enemy);
  EXPECT_TRUE(enemy.getCell().has_value());
  world.grid.removeCharacterAtPosition(enemy, 2, 1);
  // The unit's place is kept on both sides, in the cell and in the unit itself, and removal has to
  // clear both.
  EXPECT_EQ(world.grid.isOccupied(2, 1), nullptr);
  EXPECT_FALSE(enemy.getCell().has_value());
}

TEST(GridQueries, ClearingACellLeavesANewEmptyList) {
  GridWorld world({".........", ".s.......", ".........", ".........", "........."});
  auto* list = world.grid.clearEffectsAtPosition(2, 2);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->empty());
  // The pointer leads to the cell's own list and not to a copy, so whatever a caller adds through
  // it lands on the cell.
  EXPECT_EQ(list, &world.cell(2, 2).boardEffects);
  EXPECT_EQ(world.grid.getBoardEffectAtPosition(2, 2, Kind::SMOKE), nullptr);
}

TEST(GridQueries, OffTheGridClearingAndPlacingLogAnErrorAndDoNothing) {
  GridWorld world({".........", ".s.......", ".........", ".........", "........."});
  LogLines log;
  // Columns run from 1 to 9 and rows from 1 to 5. Column 0, row 6 and column 10 below are each one
  // step outside.
  EXPECT_EQ(world.grid.clearEffectsAtPosition(0, 2), nullptr);
  EXPECT_EQ(world.grid.clearEffectsAtPosition(2, 6), nullptr);
  FakeEffect token(world.fronts, 50, {});
  EXPECT_FALSE(world.grid.setToken(token, 10, 1));
  EXPECT_FALSE(token.placed);
  // One error for each of the three refused calls: two clears and one placement.
  EXPECT_EQ(std::ranges::count_if(log.lines, [](const std::string& l) { return l.starts_with("ERROR\t"); }), 3);
  EXPECT_TRUE(world.grid.setToken(token, 9, 1));
  EXPECT_TRUE(token.placed);
  // The token was made with default traits, and the grid finds it as DECO.
  EXPECT_EQ(world.grid.getBoardEffectAtPosition(9, 1, Kind::DECO), &token);
}

TEST(GridQueries, SetTokenMovesAUnitToTheCell) {
  GridWorld world({"H........", ".........", ".........", ".........", "........."});
  FakeUnit& hero = world.at(1, 1);
  EXPECT_TRUE(world.grid.setToken(hero, 4, 4));
  EXPECT_EQ(world.grid.getCharacterAtPosition(4, 4), &hero);
  // The old cell has to be vacated by the move, or the hero would stand on two cells at once.
  EXPECT_EQ(world.grid.getCharacterAtPosition(1, 1), nullptr);
  EXPECT_EQ(hero.getCell(), (std::optional<Cell>{Cell{4, 4}}));
}

}  // namespace
}  // namespace vostrel::testing
