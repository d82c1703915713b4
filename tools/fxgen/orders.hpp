#pragma once
// Packing orders of grid cells. A strip takes whole columns (each top to bottom) or whole
// rows (each left to right) of what is left of the grid, from its left or top side.
#include <vector>

#include "plans.hpp"

namespace fxgen {

struct Strip {
  enum Kind { Columns, Rows } kind;
  int count;
};

std::vector<Cell> stripOrder(int columns, int rows, const std::vector<Strip>& strips);

// The orders that recur: A (6 x 5), B (6 x 3), C (6 x 4), D (5 x 5), E (4 x 5).
std::vector<Cell> orderA();
std::vector<Cell> orderB();
std::vector<Cell> orderC();
std::vector<Cell> orderD();
std::vector<Cell> orderE();
std::vector<Cell> columnMajor(int columns, int rows);
// One column, the first picture in the bottom cell.
std::vector<Cell> bottomToTop(int rows);

}  // namespace fxgen
