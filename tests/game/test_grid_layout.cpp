// Where the grid's cells lie: rows, the column table, the perspective scales, raised cells.
#include <gtest/gtest.h>

#include <optional>

#include "battle/rules/grid_layout.hpp"
#include "battle/rules/grid_model.hpp"

namespace vostrel {
namespace {

// Builds small grids and compares their cells with positions worked out by hand. Columns i and
// rows j count from 1, and k is how far a cell is raised. Row and column fix a cell's place, the
// row its scale, and raising moves it up; the later tests cover lookups at the edges, a new grid's
// state and clearing.
struct PlacementCase {
  const char* name;
  int i, j, k;
  double x, y, xScale, yScale;
};

class GridPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(GridPlacement, PutsTheCellWhereTheTableSays) {
  const PlacementCase& c = GetParam();
  // Ten rows, so that the rows past the fifth are covered as well. The single entry sets the
  // cell's height, 0 included.
  GridModel grid(9, 10, {{c.i, c.j, c.k}});
  const GridCell* cell = grid.getArea(c.i, c.j);
  ASSERT_NE(cell, nullptr);
  EXPECT_DOUBLE_EQ(cell->x, c.x);
  // Raising takes away from the row's y: row 2 lies at 83, and a k of 2 puts the cell at 63.
  EXPECT_DOUBLE_EQ(cell->y, c.y);
  EXPECT_NEAR(cell->xScale, c.xScale, 1e-9);
  // Looser than the x scale because the table gives these values to three decimals only.
  EXPECT_NEAR(cell->yScale, c.yScale, 1e-3);
  EXPECT_EQ(cell->k, c.k);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridPlacement,
    ::testing::Values(PlacementCase{"FarLeft", 1, 1, 0, 50, 45, 0.84, 0.533},
                      PlacementCase{"NearRight", 9, 5, 0, 448.6, 215, 1.0, 0.733},
                      PlacementCase{"Middle", 5, 3, 0, 37 + 49.6 * 4, 124, 0.92, 0.633},
                      PlacementCase{"RaisedTwo", 4, 2, 2, 44 + 47.9 * 3, 83 - 20, 0.88, 0.583},
                      PlacementCase{"SixthRow", 3, 6, 0, 130, 265, 1.04, 0.783},
                      PlacementCase{"DeepRow", 9, 10, 0, 463, 495, 1.2, 0.983}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GridLayout, RowsGrowByTheirGap) {
  // The first gap is 38 and each later one is 3 wider: 45 + 38 = 83, 83 + 41 = 124, and so on to
  // 433 + 62 = 495.
  EXPECT_EQ(gridRows(10), (std::vector<double>{45, 83, 124, 168, 215, 265, 318, 374, 433, 495}));
}

TEST(GridLayout, TheLastEntryNamingACellWins) {
  // Cell (3, 2) is listed twice, with 1 and then 2, and ends at 2. A cell that is not listed, such
  // as (5, 5), stays at 0.
  GridModel grid(9, 5, {{3, 2, 1}, {4, 4, 3}, {3, 2, 2}});
  EXPECT_EQ(grid.getArea(3, 2)->k, 2);
  EXPECT_DOUBLE_EQ(grid.getArea(3, 2)->y, 83 - 20);
  EXPECT_EQ(grid.getArea(4, 4)->k, 3);
  EXPECT_EQ(grid.getArea(5, 5)->k, 0);
}

// An empty i or j stands for a coordinate the caller does not have.
struct WithinCase {
  std::optional<int> i, j;
  bool within;
};

TEST(GridLayout, IsWithinGridTakesAMissingValueAsWithin) {
  // Valid columns run from 1 to 9 and rows from 1 to 5, both ends included, so 0, 10 and row 6
  // fall outside.
  const GridModel grid(9, 5, {});
  const WithinCase cases[] = {
      {std::nullopt, 3, true}, {4, std::nullopt, true}, {std::nullopt, std::nullopt, true},
      {0, 3, false},           {10, 3, false},          {9, 5, true},
      {1, 1, true},            {5, 0, false},           {5, 6, false},
  };
  for (const WithinCase& c : cases)
    EXPECT_EQ(grid.isWithinGrid(c.i, c.j), c.within)
        << (c.i ? std::to_string(*c.i) : "-") << "," << (c.j ? std::to_string(*c.j) : "-");
}

TEST(GridLayout, OffTheGridThereIsNoCell) {
  GridModel grid(9, 5, {});
  EXPECT_EQ(grid.getArea(0, 1), nullptr);
  EXPECT_EQ(grid.getArea(10, 1), nullptr);
  EXPECT_EQ(grid.getArea(1, 6), nullptr);
  EXPECT_EQ(grid.getCharacterAtPosition(0, 0), nullptr);
  EXPECT_EQ(grid.getBoardEffectAtPosition(12, 3, 6), nullptr);
  // The far corner is still a cell, so the limits above do not cut off the last column or row.
  ASSERT_NE(grid.getArea(9, 5), nullptr);
  EXPECT_EQ(grid.getArea(9, 5)->i, 9);
  EXPECT_EQ(grid.getArea(9, 5)->j, 5);
}

TEST(GridLayout, ANewGridIsClosedWithoutFocus) {
  const auto grid = createGrid(9, 5, {});
  // 9 columns times 5 rows.
  EXPECT_EQ(grid->cells().size(), 45u);
  for (const GridCell& cell : grid->cells()) {
    EXPECT_TRUE(cell.isClosed);
    EXPECT_FALSE(cell.selectable);
    // Each cell points back to its grid by address, so the cells are of use only while that grid
    // lives.
    EXPECT_EQ(cell.grid, grid.get());
  }
  EXPECT_EQ(grid->focus(), nullptr);
  EXPECT_FALSE(grid->interactive());
}

TEST(GridLayout, ClearDropsEveryCell) {
  GridModel grid(9, 5, {});
  grid.clear();
  EXPECT_TRUE(grid.cells().empty());
  // A position that was valid before the clear now gives null, like one off the grid.
  EXPECT_EQ(grid.getArea(1, 1), nullptr);
  grid.updateGrid();  // nothing left to refresh
}

}  // namespace
}  // namespace vostrel
