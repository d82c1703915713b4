#pragma once
// Where the battle grid's cells lie on screen: the rows' y values, the columns' x table and
// the perspective scales. Columns and rows count from 1; row 1 is the far row.
#include <array>
#include <vector>

namespace vostrel {

inline constexpr int kGridColumns = 9;     // the column table's width
inline constexpr int kGridTableRows = 10;  // and its depth
inline constexpr double kFirstRowY = 45;
inline constexpr double kHeightStep = 10;  // a level of `k` lifts the cell this much

struct CellPlacement {
  double x = 0, y = 0, xScale = 1, yScale = 1;
};

// The y values of rows 1 to `height`.
std::vector<double> gridRows(int height);
// The column table, 10 rows of 9, read at (j - 1) * 9 + i.
const std::array<double, kGridColumns * kGridTableRows>& gridColumns();
// Outside the table (a column past 9 or a row past 10) the nearest entry is taken.
CellPlacement placeCell(const std::vector<double>& rows, int i, int j, int k);

}  // namespace vostrel
