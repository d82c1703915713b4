#pragma once
// Distances between board cells and the line of cells between two of them. Cells are given
// as column and row, the start's first.
#include <vector>

namespace vostrel {

struct Cell {
  int x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

int manhattanDistance(int s1, int s2, int e1, int e2);
int chebyshevDistance(int s1, int s2, int e1, int e2);
double realDistance(double s1, double s2, double e1, double e2);

// The cells from the first to the second, both included, each step to one of the eight
// neighbours. The line from a to b is not always the reverse of the line from b to a.
std::vector<Cell> bresenhamLine(int x1, int y1, int x2, int y2);

}  // namespace vostrel
