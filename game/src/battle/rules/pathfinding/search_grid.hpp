#pragma once
// The search grid: one node per entry of a walk map given as map[row][column]. Node (x, y) is
// column x, row y, both from 1.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "battle/rules/pathfinding/node.hpp"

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
  // The same from one row-major block of width × height values.
  SearchGrid(int width, int height, std::span<const int> values);

  int width() const { return width_; }    // columns
  int height() const { return height_; }  // rows
  Node* getNodeAt(int x, int y);
  const Node* getNodeAt(int x, int y) const;
  bool isWalkableAt(int x, int y, const WalkTest& walkable, int clearance = 0) const;
  // Position of a node in nodes(): row-major.
  std::size_t indexOf(const Node& n) const {
    return static_cast<std::size_t>((n.y - 1) * width_ + (n.x - 1));
  }

  // Straight neighbours, then (diagonal) the four corners; a corner between two blocked side
  // cells is skipped unless tunnelling. Only walkable nodes of at least the clearance.
  // Fills out (cleared first), so a search can reuse one buffer.
  void getNeighbours(const Node& node, const WalkTest& walkable, bool diagonal, bool tunnel,
                     int clearance, std::vector<Node*>& out);
  // The same neighbours in the same order, handed to visit, for a single walkable value.
  template <class Visit>
  void forEachNeighbour(const Node& node, int walkValue, bool diagonal, bool tunnel,
                        int clearance, Visit&& visit) const;

  std::vector<Node>& nodes() { return nodes_; }
  const std::vector<Node>& nodes() const { return nodes_; }

 private:
  // Every node's place and its value from valueAt(x, y).
  template <class ValueAt>
  void fill(const ValueAt& valueAt);
  const Node* at(int x, int y) const {
    return &nodes_[static_cast<std::size_t>((y - 1) * width_ + (x - 1))];
  }
  Node* at(int x, int y) { return &nodes_[static_cast<std::size_t>((y - 1) * width_ + (x - 1))]; }
  bool inside(int x, int y) const { return x >= 1 && y >= 1 && x <= width_ && y <= height_; }

  int width_ = 0, height_ = 0;
  std::vector<Node> nodes_;
};

// The board hands its maps over indexed column first, so these offsets read, on the board,
// as down, up, right, left and then the corners up-left, down-left, up-right, down-right.
inline constexpr std::array<std::array<int, 2>, 4> kStraightSteps{
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
inline constexpr std::array<std::array<int, 2>, 4> kCornerSteps{
    {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};

template <class Visit>
void SearchGrid::forEachNeighbour(const Node& node, int walkValue, bool diagonal, bool tunnel,
                                  int clearance, Visit&& visit) const {
  auto open = [&](int x, int y) { return inside(x, y) && at(x, y)->value == walkValue; };
  auto accept = [&](int x, int y) {
    if (!inside(x, y)) return;
    const Node& n = *at(x, y);
    if (n.value == walkValue && (clearance <= 0 || n.clearance >= clearance)) visit(n);
  };
  for (const auto& d : kStraightSteps) accept(node.x + d[0], node.y + d[1]);
  if (!diagonal) return;
  for (const auto& d : kCornerSteps) {
    const int x = node.x + d[0], y = node.y + d[1];
    if (!tunnel && inside(node.x, y) && inside(x, node.y) && !open(node.x, y) && !open(x, node.y))
      continue;
    accept(x, y);
  }
}

}  // namespace vostrel::pathfinding
