/*
 * Holds the map as one flat array of nodes and answers which neighbours of a node can be entered.
 * Coordinates start at 1, and getNodeAt turns them into an array position or null, which the walk
 * test and the neighbour query use as their bounds check.
 */
#include "pathfinding/search_grid.hpp"

#include <array>

namespace vostrel::pathfinding {

SearchGrid::SearchGrid(const std::vector<std::vector<int>>& map)
    : width_(map.empty() ? 0 : static_cast<int>(map.front().size())),
      height_(static_cast<int>(map.size())) {
  nodes_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 1; y <= height_; ++y) {
    for (int x = 1; x <= width_; ++x) {
      Node& n = *getNodeAt(x, y);
      n.x = x;
      n.y = y;
      const auto& row = map[static_cast<std::size_t>(y - 1)];
      // The first row sets the width: shorter rows are filled up with 1 and longer ones cut off.
      n.value = static_cast<std::size_t>(x - 1) < row.size() ? row[x - 1] : 1;
    }
  }
}

Node* SearchGrid::getNodeAt(int x, int y) {
  if (x < 1 || y < 1 || x > width_ || y > height_) return nullptr;
  // Row by row: with a width of 5, (3, 2) is at 1 * 5 + 2 = 7.
  return &nodes_[static_cast<std::size_t>((y - 1) * width_ + (x - 1))];
}

const Node* SearchGrid::getNodeAt(int x, int y) const {
  // The cast does no harm, as the other overload only computes an address.
  return const_cast<SearchGrid*>(this)->getNodeAt(x, y);
}

bool SearchGrid::isWalkableAt(int x, int y, const WalkTest& walkable, int clearance) const {
  const Node* n = getNodeAt(x, y);
  if (!n || !walkable(n->value)) return false;
  return clearance <= 0 || n->clearance >= clearance;
}

void SearchGrid::getNeighbours(const Node& node, const WalkTest& walkable, bool diagonal,
                               bool tunnel, int clearance, std::vector<Node*>& out) {
  // The board hands its maps over indexed column first, so these offsets read, on the board,
  // as down, up, right, left and then the corners up-left, down-left, up-right, down-right.
  static constexpr std::array<std::array<int, 2>, 4> kStraight{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  static constexpr std::array<std::array<int, 2>, 4> kCorner{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
  out.clear();
  auto accept = [&](int x, int y) {
    if (isWalkableAt(x, y, walkable, clearance)) out.push_back(getNodeAt(x, y));
  };
  for (const auto& d : kStraight) accept(node.x + d[0], node.y + d[1]);
  if (!diagonal) return;
  for (const auto& d : kCorner) {
    const int x = node.x + d[0], y = node.y + d[1];
    // Without tunnelling a corner is dropped when both tiles beside it are blocked; one open side
    // is enough. Going from (2, 2) to (3, 3), those are (2, 3) and (3, 2). The caller's clearance
    // is applied to the corner but not to the sides.
    if (!tunnel) {
      const Node* sideA = getNodeAt(node.x, y);
      const Node* sideB = getNodeAt(x, node.y);
      if (sideA && sideB && !isWalkableAt(node.x, y, walkable) &&
          !isWalkableAt(x, node.y, walkable))
        continue;
    }
    accept(x, y);
  }
}

}  // namespace vostrel::pathfinding
