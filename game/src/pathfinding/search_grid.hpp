#pragma once
// The search grid: one node per entry of a walk map given as map[row][column]. Node (x, y) is
// column x, row y, both from 1.
#include <functional>
#include <optional>
#include <vector>

#include "pathfinding/node.hpp"

namespace vostrel::pathfinding {

// What counts as walkable: one map value (the common, fast case) or a test of the value.
struct WalkTest {
  std::optional<int> value;
  std::function<bool(int)> test;

  bool operator()(int v) const { return value ? v == *value : test && test(v); }
  explicit operator bool() const { return value.has_value() || static_cast<bool>(test); }
};

class SearchGrid {
 public:
  explicit SearchGrid(const std::vector<std::vector<int>>& map);

  int width() const { return width_; }    // columns
  int height() const { return height_; }  // rows
  Node* getNodeAt(int x, int y);
  const Node* getNodeAt(int x, int y) const;
  bool isWalkableAt(int x, int y, const WalkTest& walkable, int clearance = 0) const;

  // Straight neighbours, then (diagonal) the four corners; a corner between two blocked side
  // cells is skipped unless tunnelling. Only walkable nodes of at least the clearance.
  // Fills out (cleared first), so a search can reuse one buffer.
  void getNeighbours(const Node& node, const WalkTest& walkable, bool diagonal, bool tunnel,
                     int clearance, std::vector<Node*>& out);

  std::vector<Node>& nodes() { return nodes_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<Node> nodes_;
};

}  // namespace vostrel::pathfinding
