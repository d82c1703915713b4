// Area selection: which cells open from a source for a skill's or the player's pick.
#include <gtest/gtest.h>

#include "grid_fixture.hpp"

namespace vostrel::testing {
namespace {

// The source stands alone in the middle, at (5, 3), two rows from the upper and lower edges.
const std::vector<std::string> kEmpty{
    ".........", ".........", "....S....", ".........", ".........",
};
// Around the source at (5, 3): a hero at (4, 2), a civilian at (5, 2), a friendly unit at (4, 3),
// an enemy at (6, 3) and a neutral at (5, 4).
const std::vector<std::string> kTeams{
    ".........", "...Hc....", "...FSE...", "....n....", ".........",
};
// A hole at (4, 2), smoke at (3, 3) and fire at (7, 3), with the source at (5, 3).
const std::vector<std::string> kHazards{
    ".........", "...O.....", "..s.S.f..", ".........", ".........",
};
// Two enemies beside the source; the one at (6, 3) stands in smoke, the one at (4, 3) does not.
const std::vector<std::string> kSmokedEnemy{
    ".........", ".........", "...ESe...", ".........", ".........",
};

// The two lists are separate because they can differ: a unit may pass while its cell is refused.
// The source in options stays unset here, since the unit exists only once the test has built its
// world.
struct SelectCase {
  const char* name;
  std::vector<std::string> rows;
  SelectAreaOptions options;  // the unit in focus is the source
  std::vector<Cell> cells;    // in scan order
  std::vector<Cell> units;    // the cells of the units that passed, in scan order
};

class SelectArea : public ::testing::TestWithParam<SelectCase> {};

std::vector<Cell> cellsOf(const std::vector<GridCell*>& cells) {
  std::vector<Cell> out;
  for (const GridCell* c : cells) out.push_back({c->i, c->j});
  return out;
}

// Each unit must be standing on the grid, because its cell is dereferenced without a check.
std::vector<Cell> cellsOf(const std::vector<GridUnit*>& units) {
  std::vector<Cell> out;
  for (const GridUnit* u : units) out.push_back(*u->getCell());
  return out;
}

TEST_P(SelectArea, SelectsTheCellsAndUnits) {
  const SelectCase& c = GetParam();
  GridWorld world(c.rows);
  // The parameter is const and shared, so the source is filled in on a copy.
  SelectAreaOptions options = c.options;
  options.source = world.focusUnit;
  // The plain list gives the same cells and marks none.
  EXPECT_EQ(world.grid.areaCells(options), c.cells);
  for (const GridCell& cell : world.grid.cells()) {
    EXPECT_FALSE(cell.selectable) << cell.i << "," << cell.j;
  }
  // Has to come after the check of areaCells, since this call does mark the cells.
  const SelectedArea picked = world.grid.selectArea(options);
  EXPECT_EQ(cellsOf(picked.cells), c.cells);
  EXPECT_EQ(cellsOf(picked.units), c.units);
  for (const GridCell& cell : world.grid.cells()) {
    // The cells are matched by address, so the selection must return the grid's own cells.
    const bool listed = std::ranges::find(picked.cells, &cell) != picked.cells.end();
    // Flag and list agree here because the world is new. On a grid with earlier marks a cell out
    // of sight can stay selectable without being listed.
    EXPECT_EQ(cell.selectable, listed) << cell.i << "," << cell.j;
    EXPECT_EQ(!cell.isClosed, listed) << cell.i << "," << cell.j;
  }
}

// Column by column, each from top to bottom, which is the scan order of a selection. The middle
// cell (5, 3) is left out.
const std::vector<Cell> kAround{{4, 2}, {4, 3}, {4, 4}, {5, 2}, {5, 4}, {6, 2}, {6, 3}, {6, 4}};

// With range 2, ExcludesByHazard starts from the twelve cells at most two steps from (5, 3); the
// hole (4, 2) and the fire (7, 3) drop out, which leaves ten, and the smoke at (3, 3) stays
// because it was not excluded. The source's own cell needs isSelf among empty cells, but in
// TeamPlayerTakesEveryPlayerUnit it is listed as an occupied cell whose unit passes the test. That
// case also shows that PLAYER covers heroes, friendly units and civilians, while notTeam HERO
// leaves out heroes alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectArea,
    ::testing::Values(
        SelectCase{"RangeOneTakesTheDiagonals", kEmpty, {.range = 1, .empty = true}, kAround, {}},
        SelectCase{"IsSelfAddsTheOwnCell",
                   kEmpty,
                   {.range = 1, .empty = true, .isSelf = true},
                   {{4, 2}, {4, 3}, {4, 4}, {5, 2}, {5, 3}, {5, 4}, {6, 2}, {6, 3}, {6, 4}},
                   {}},
        SelectCase{"OccupiedWithoutATestTakesNoUnit", kTeams, {.occupied = true}, {}, {}},
        SelectCase{"TeamPlayerTakesEveryPlayerUnit",
                   kTeams,
                   {.occupied = true, .team = Team::PLAYER},
                   {{4, 2}, {4, 3}, {5, 2}, {5, 3}},
                   {{4, 2}, {4, 3}, {5, 2}, {5, 3}}},
        SelectCase{"NotTeamHeroTakesEveryOtherTeam",
                   kTeams,
                   {.occupied = true, .notTeam = Team::HERO},
                   {{4, 3}, {5, 2}, {5, 4}, {6, 3}},
                   {{4, 3}, {5, 2}, {5, 4}, {6, 3}}},
        SelectCase{"FilterDecidesAlone",
                   kTeams,
                   {.occupied = true, .filter = [](const GridUnit& u) { return u.isEnemy(); }},
                   {{6, 3}},
                   {{6, 3}}},
        SelectCase{"ExcludeSafetyLeavesHazards",
                   kHazards,
                   {.empty = true, .excludeSafety = true},
                   {{3, 3}, {4, 2}, {7, 3}},
                   {}},
        SelectCase{"ExcludeSafetyWithNoHazardLeavesNothing",
                   kEmpty,
                   {.empty = true, .excludeSafety = true},
                   {},
                   {}},
        SelectCase{"ExcludesByHazard",
                   kHazards,
                   {.range = 2, .empty = true, .excludeHole = true, .excludeFire = true},
                   {{3, 3}, {4, 3}, {4, 4}, {5, 1}, {5, 2}, {5, 4}, {5, 5}, {6, 2}, {6, 3}, {6, 4}},
                   {}},
        SelectCase{"AUnitInSmokeIsListedWhileItsCellIsNot",
                   kSmokedEnemy,
                   {.occupied = true, .filter = [](const GridUnit& u) { return u.isEnemy(); },
                    .excludeSmoke = true},
                   {{4, 3}},
                   {{4, 3}, {6, 3}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GridSelect, RangeThreeIsManhattan) {
  GridWorld world(kEmpty);
  const SelectedArea picked = world.grid.selectArea({.source = world.focusUnit, .range = 3, .empty = true});
  const auto has = [&](int i, int j) { return world.cell(i, j).selectable; };
  // An open board has 24 cells within three steps. From row 3, (5, 0) and (5, 6) fall off the
  // grid, which leaves 22.
  EXPECT_EQ(picked.cells.size(), 22u);
  EXPECT_TRUE(has(8, 3));
  EXPECT_TRUE(has(2, 3));
  EXPECT_TRUE(has(4, 1));
  EXPECT_FALSE(has(7, 5));  // (2, 2) away: Manhattan 4
  // Three columns and one row make 4. Range 1 is measured differently, as it takes the diagonals
  // too.
  EXPECT_FALSE(has(8, 4));
}

TEST(GridSelect, WithoutASourceNothingChanges) {
  GridWorld world(kEmpty);
  // A cell is opened beforehand so that any closing or clearing done by a selection without a
  // source would show.
  world.cell(1, 1).isClosed = false;
  world.cell(1, 1).selectable = true;
  const SelectedArea picked = world.grid.selectArea({.range = 2, .empty = true});
  EXPECT_TRUE(picked.cells.empty());
  EXPECT_TRUE(picked.units.empty());
  EXPECT_TRUE(world.cell(1, 1).selectable);
  EXPECT_FALSE(world.cell(1, 1).isClosed);
  EXPECT_TRUE(world.cell(5, 4).isClosed);
}

TEST(GridSelect, AWallIsNeverSelectable) {
  GridWorld world({".........", ".........", "....SE...", ".........", "........."});
  // With isSelf the source's own cell is asked for, and the wall still keeps it out.
  world.effect(5, 3, {.kind = Kind::WALL});  // under the source
  world.effect(6, 3, {.kind = Kind::WALL});  // under the enemy
  const SelectedArea picked = world.grid.selectArea(
      {.source = world.focusUnit, .range = 1, .occupied = true, .notTeam = Team::HERO, .isSelf = true});
  EXPECT_TRUE(picked.cells.empty());
  // The wall refuses the cell and not the unit, so the enemy can be in units while cells is empty.
  EXPECT_EQ(cellsOf(picked.units), (std::vector<Cell>{{6, 3}}));
  EXPECT_FALSE(world.cell(5, 3).selectable);
  EXPECT_FALSE(world.cell(6, 3).selectable);
}

TEST(GridSelect, ACellOutOfSightKeepsItsState) {
  // Behind a wall, (7, 3) stays as it was; (8, 3) out of range is closed.
  GridWorld world({".........", ".........", "....S#...", ".........", "........."});
  // Both cells start open and selectable, so a cell that is skipped can be told from one that is
  // closed.
  for (Cell c : {Cell{7, 3}, Cell{8, 3}}) {
    world.cell(c.x, c.y).isClosed = false;
    world.cell(c.x, c.y).selectable = true;
  }
  // (7, 3) is two steps away but hidden by the wall at (6, 3), so it is left untouched. (8, 3) is
  // three steps away, beyond the range, and gets closed.
  const SelectedArea picked = world.grid.selectArea({.source = world.focusUnit, .range = 2, .empty = true});
  EXPECT_TRUE(world.cell(7, 3).selectable);
  EXPECT_FALSE(world.cell(7, 3).isClosed);
  EXPECT_FALSE(world.cell(8, 3).selectable);
  EXPECT_TRUE(world.cell(8, 3).isClosed);
  // The cell still has its old selectable flag, so the returned list and not the flag tells what
  // this selection offers.
  EXPECT_EQ(std::ranges::find(picked.cells, &world.cell(7, 3)), picked.cells.end());
  // The plain list ignores the earlier marks: the cell behind the wall is not offered.
  const std::vector<Cell> open =
      world.grid.areaCells({.source = world.focusUnit, .range = 2, .empty = true});
  EXPECT_EQ(std::ranges::find(open, Cell{7, 3}), open.end());
  EXPECT_EQ(open, cellsOf(picked.cells));
}

TEST(GridSelect, APlainCellCanBeTheSource) {
  GridWorld world({"E........", ".........", ".........", ".........", "........."});
  // Without a source unit, the enemy on (1, 1) is judged like any other and passes the team test,
  // so the source cell is listed without isSelf. The other three are the neighbours that lie on
  // the grid.
  const SelectedArea picked = world.grid.selectArea(
      {.sourceCell = Cell{1, 1}, .range = 1, .empty = true, .occupied = true, .team = Team::ENEMY});
  EXPECT_EQ(cellsOf(picked.cells), (std::vector<Cell>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
  EXPECT_EQ(picked.units.size(), 1u);
}

TEST(GridSelect, GetTouchAreaEntersSelectionAndShowsTheCells) {
  GridWorld world(kEmpty);
  const auto cells = world.grid.getTouchArea({.source = world.focusUnit, .range = 1, .empty = true});
  EXPECT_EQ(cellsOf(cells), kAround);
  // The mode is a pointer that is null outside a selection, so it is checked before it is read.
  ASSERT_NE(world.grid.getTouchAreaMode(), nullptr);
  EXPECT_EQ(world.grid.getTouchAreaMode()->range, std::optional<int>(1));
  // The look has changed although the test has not called updateGrid; entering the selection
  // restyles the cells.
  EXPECT_EQ(world.cell(4, 2).look.style, CellStyle::selectable);
  EXPECT_TRUE(world.cell(4, 2).look.touchable);
  // Ends the mode and leaves the selectable flags alone.
  world.grid.cancelSelect();
  EXPECT_EQ(world.grid.getTouchAreaMode(), nullptr);
  EXPECT_TRUE(world.cell(4, 2).selectable);  // the caller resets the cells
}

}  // namespace
}  // namespace vostrel::testing
