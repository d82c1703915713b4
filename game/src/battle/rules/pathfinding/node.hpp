#pragma once
// One node of the search grid. Coordinates are the grid's own: x is the column index of the
// walk map (its second index), y the row index (its first), both from 1.
#include <limits>

namespace vostrel::pathfinding {

struct Node {
  int x = 0, y = 0;
  int value = 0;      // the walk map's value
  int clearance = 0;  // 0 until annotated
  double g = 0, h = 0, f = 0;
  const Node* parent = nullptr;
  bool opened = false, closed = false, touched = false;

  void resetSearch() {
    g = h = f = 0;
    parent = nullptr;
    opened = closed = touched = false;
  }
};

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace vostrel::pathfinding
