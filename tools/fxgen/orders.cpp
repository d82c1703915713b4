/*
 * Lists grid cells in the order that pictures fill them, by peeling strips off the grid. The
 * lettered orders and columnMajor are strip lists run through stripOrder, while bottomToTop counts
 * the rows down by itself.
 */
#include "orders.hpp"

namespace fxgen {

// `left` and `top` mark the corner of what remains, so a strip skips the cells taken by earlier
// ones and no cell comes twice. Counts past the edge are cut off.
std::vector<Cell> stripOrder(int columns, int rows, const std::vector<Strip>& strips) {
  std::vector<Cell> cells;
  int left = 0, top = 0;
  for (const Strip& s : strips) {
    if (s.kind == Strip::Columns) {
      for (int c = left; c < left + s.count && c < columns; ++c) {
        for (int r = top; r < rows; ++r) cells.push_back({c, r});
      }
      left += s.count;
    } else {
      for (int r = top; r < top + s.count && r < rows; ++r) {
        for (int c = left; c < columns; ++c) cells.push_back({c, r});
      }
      top += s.count;
    }
  }
  return cells;
}

std::vector<Cell> orderA() {
  return stripOrder(6, 5, {{Strip::Columns, 3}, {Strip::Rows, 2}, {Strip::Columns, 1},
                           {Strip::Rows, 3}});
}
std::vector<Cell> orderB() { return stripOrder(6, 3, {{Strip::Columns, 4}, {Strip::Rows, 3}}); }
std::vector<Cell> orderC() {
  return stripOrder(6, 4, {{Strip::Columns, 3}, {Strip::Rows, 1}, {Strip::Columns, 1},
                           {Strip::Rows, 3}});
}
std::vector<Cell> orderD() {
  return stripOrder(5, 5, {{Strip::Columns, 2}, {Strip::Rows, 2}, {Strip::Columns, 1},
                           {Strip::Rows, 3}});
}
std::vector<Cell> orderE() {
  // Column 0 gives 5 cells, two rows of the other three columns 6, the rest of column 1 another 3
  // and the last 2 x 3 block 6: all 20.
  return stripOrder(4, 5, {{Strip::Columns, 1}, {Strip::Rows, 2}, {Strip::Columns, 1},
                           {Strip::Rows, 3}});
}
std::vector<Cell> columnMajor(int columns, int rows) {
  return stripOrder(columns, rows, {{Strip::Columns, columns}});
}
std::vector<Cell> bottomToTop(int rows) {
  std::vector<Cell> cells;
  for (int r = rows - 1; r >= 0; --r) cells.push_back({0, r});
  return cells;
}

}  // namespace fxgen
