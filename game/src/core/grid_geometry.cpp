/*
 * Measures distances between board cells and walks the line of cells joining two of them, using
 * plain arithmetic on the coordinates and no shared state.
 */
#include "core/grid_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vostrel {

int manhattanDistance(int s1, int s2, int e1, int e2) { return std::abs(s1 - e1) + std::abs(s2 - e2); }

int chebyshevDistance(int s1, int s2, int e1, int e2) {
  return std::max(std::abs(e1 - s1), std::abs(e2 - s2));
}

double realDistance(double s1, double s2, double e1, double e2) {
  return std::sqrt((s1 - e1) * (s1 - e1) + (s2 - e2) * (s2 - e2));
}

std::vector<Cell> bresenhamLine(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  // Real-valued: a half stays a half, which decides where the ties fall.
  double err = dy < dx ? dx / 2.0 : -dy / 2.0;
  std::vector<Cell> cells;
  int x = x1, y = y1;
  for (;;) {
    cells.push_back(Cell{x, y});
    if (x == x2 && y == y2) return cells;
    // Both tests read the error from before this pass, so one pass can step x and y together. From
    // (0,0) to (2,1) the error starts at 1, giving (0,0), (1,0), (2,1); the way back goes through
    // (1,1).
    const double e = err;
    if (e > -dx) {
      err -= dy;
      x += sx;
    }
    if (e < dy) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace vostrel
