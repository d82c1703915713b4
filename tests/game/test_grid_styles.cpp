// How the grid styles a cell: by whether it is open or selectable, who stands on it, and
// which side the unit in focus is on.
#include <gtest/gtest.h>

#include "core/colors.hpp"
#include "grid_fixture.hpp"

namespace vostrel::testing {
namespace {

// A player unit at (2, 2) with a hero at (4, 3), an enemy at (4, 2), and neutrals at (6, 2) and
// (6, 3). The units at (2, 2), (4, 2) and (6, 2) serve as focus.
const std::vector<std::string> kBoard{
    ".........",
    ".S.E.n...",
    "...H.n...",
    ".........",
    ".........",
};

// Names the focus by side because the cases are built before any world exists and so cannot hold a
// pointer to a unit.
enum class Focus { None, Player, Enemy, Neutral };

// The flags open and selectable are written straight onto the probed cell, which allows states to
// be tested without running a selection first.
struct StyleCase {
  const char* name;
  Focus focus;
  Cell probe;
  bool open, selectable;
  CellStyle style;
  bool touchable;
};

// Gives a pointer into the world passed in, or null for None, which setFocus takes as no focus.
GridUnit* focusOf(GridWorld& world, Focus focus) {
  switch (focus) {
    case Focus::Player: return &world.at(2, 2);
    case Focus::Enemy: return &world.at(4, 2);
    case Focus::Neutral: return &world.at(6, 2);
    case Focus::None: break;
  }
  return nullptr;
}

class GridStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(GridStyle, StylesTheCell) {
  const StyleCase& c = GetParam();
  GridWorld world(kBoard);
  GridCell& cell = world.cell(c.probe.x, c.probe.y);
  // The flags and the focus have to be in place before updateGrid, which derives style and
  // touchable from them.
  cell.isClosed = !c.open;
  cell.selectable = c.selectable;
  world.grid.setFocus(focusOf(world, c.focus));
  world.grid.updateGrid();
  // Compares the names of the styles, so a failure prints readable text instead of enum values.
  EXPECT_EQ(styleLook(cell.look.style).name, styleLook(c.style).name);
  EXPECT_EQ(cell.look.touchable, c.touchable);
}

using S = CellStyle;
// Selectable wins over open and looks the same under each focus. An open empty cell takes the side
// of the focus, and without a focus it looks closed. A unit's cell takes the side of that unit,
// whoever has the focus. For touch, the enemy at (4, 2) is two steps from the player at (2, 2) and
// can be touched, while the neutral at (6, 2) is four steps away and cannot. An open cell is
// touchable for a player focus but not for an enemy or neutral one.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridStyle,
    ::testing::Values(
        StyleCase{"NoFocusClosedEmpty", Focus::None, {1, 1}, false, false, S::closed, false},
        StyleCase{"NoFocusOpenEmpty", Focus::None, {1, 1}, true, false, S::closed, false},
        StyleCase{"NoFocusPlayerUnit", Focus::None, {2, 2}, false, false, S::occupiedMe, false},
        StyleCase{"NoFocusEnemyUnit", Focus::None, {4, 2}, false, false, S::occupiedEnemy, false},
        StyleCase{"NoFocusNeutralUnit", Focus::None, {6, 2}, false, false, S::occupiedOther, false},
        StyleCase{"NoFocusSelectable", Focus::None, {1, 1}, true, true, S::selectable, true},
        StyleCase{"PlayerFocusOpen", Focus::Player, {1, 1}, true, false, S::openMe, true},
        StyleCase{"PlayerFocusOwnCell", Focus::Player, {2, 2}, true, false, S::occupiedMe, true},
        StyleCase{"PlayerFocusClosedEmpty", Focus::Player, {1, 1}, false, false, S::closed, false},
        StyleCase{"PlayerFocusSelectable", Focus::Player, {1, 5}, true, true, S::selectable, true},
        StyleCase{"PlayerFocusAlly", Focus::Player, {4, 3}, false, false, S::occupiedMe, false},
        StyleCase{"PlayerFocusEnemyInRange", Focus::Player, {4, 2}, false, false, S::occupiedEnemy, true},
        StyleCase{"PlayerFocusNeutralOutOfRange", Focus::Player, {6, 2}, false, false, S::occupiedOther, false},
        StyleCase{"EnemyFocusOpen", Focus::Enemy, {1, 1}, true, false, S::openEnemy, false},
        StyleCase{"EnemyFocusOwnCell", Focus::Enemy, {4, 2}, true, false, S::occupiedEnemy, false},
        StyleCase{"EnemyFocusSelectable", Focus::Enemy, {1, 1}, true, true, S::selectable, true},
        StyleCase{"EnemyFocusHeroInRange", Focus::Enemy, {4, 3}, false, false, S::occupiedMe, true},
        StyleCase{"OtherFocusOpen", Focus::Neutral, {1, 1}, true, false, S::openOther, false},
        StyleCase{"OtherFocusOwnCell", Focus::Neutral, {6, 2}, true, false, S::occupiedOther, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GridStyles, TheStyleTableHoldsItsColoursAndAlphas) {
  struct Row {
    CellStyle style;
    std::uint32_t color;
    double alpha;
  };
  // Closed has alpha 0, so its white is not seen; occupiedMe is the one style drawn at full
  // strength.
  const Row rows[] = {
      {S::closed, colors::white, 0},          {S::selectable, colors::green, 0.8},
      {S::occupiedMe, colors::yellowDark, 1}, {S::occupiedEnemy, colors::purple, 0.8},
      {S::occupiedOther, colors::grey, 0.8},  {S::openMe, colors::greenGlow, 0.8},
      {S::openEnemy, colors::purple, 0.8},    {S::openOther, colors::grey, 0.8},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(styleLook(r.style).color, r.color) << styleLook(r.style).name;
    EXPECT_DOUBLE_EQ(styleLook(r.style).alpha, r.alpha) << styleLook(r.style).name;
  }
}

TEST(GridStyles, TheAttackCircleTakesTheFocusSide) {
  GridWorld world(kBoard);
  world.grid.updateGrid();
  // Checked first, on a new world, before any focus has had the chance to set a tint.
  EXPECT_EQ(world.cell(1, 1).look.circleTint, CircleTint::Unchanged);
  world.grid.setFocus(&world.at(4, 2));
  world.grid.updateGrid();
  EXPECT_EQ(world.cell(1, 1).look.circleTint, CircleTint::Enemy);
  // A player unit gets Other and has no tint value of its own here.
  world.grid.setFocus(&world.at(2, 2));
  world.grid.updateGrid();
  EXPECT_EQ(world.cell(1, 1).look.circleTint, CircleTint::Other);
}

TEST(GridStyles, CloseClosesAndRestylesEveryCellKeepingTheRest) {
  GridWorld world(kBoard);
  world.open({{1, 1}, {3, 2}});
  // Opened and made selectable by hand, to show that close changes the first flag and keeps the
  // second.
  world.cell(1, 5).isClosed = false;
  world.cell(1, 5).selectable = true;
  world.grid.setFocus(&world.at(2, 2));
  world.grid.updateGrid();
  // Confirms that the cell looked open, so the closed style found later must come from close.
  ASSERT_EQ(world.cell(1, 1).look.style, S::openMe);
  // The refresh above has already brought tokens to the front; without emptying the log the last
  // check would see those entries.
  world.fronts.clear();
  world.grid.close();
  for (const GridCell& cell : world.grid.cells()) EXPECT_TRUE(cell.isClosed);
  EXPECT_EQ(world.cell(1, 1).look.style, S::closed);
  EXPECT_TRUE(world.cell(1, 5).selectable);
  // The attack marks of the last refresh outlive close, unlike with resetGrid, which removes them.
  EXPECT_TRUE(world.grid.canAttack(world.at(4, 2)));
  EXPECT_TRUE(world.fronts.empty());  // no restacking
}

}  // namespace
}  // namespace vostrel::testing
