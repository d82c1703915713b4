/*
 * Builds the nodes from a walk map and answers walkability and neighbour queries on them. Both
 * constructors set the size first, then share one fill that takes only the source of the values.
 * Nodes stay in one row-major vector, so the pointers handed out hold as long as that vector is
 * not resized.
 */
#include "battle/rules/pathfinding/search_grid.hpp"

namespace vostrel::pathfinding {

// The first row sets the width; longer rows are cut to it.
SearchGrid::SearchGrid(const std::vector<std::vector<int>>& map)
    : width_(map.empty() ? 0 : static_cast<int>(map.front().size())),
      height_(static_cast<int>(map.size())) {
  // Short rows read as walls past their end.
  fill([&map](int x, int y) {
    const auto& row = map[static_cast<std::size_t>(y - 1)];
    return static_cast<std::size_t>(x - 1) < row.size() ? row[static_cast<std::size_t>(x - 1)] : 1;
  });
}

SearchGrid::SearchGrid(int width, int height, std::span<const int> values)
    : width_(width), height_(height) {
  fill([&](int x, int y) {
    // With a width of 5, node (2, 3) reads entry 2 * 5 + 1 = 11. Entries past the end of a short
    // block read as 1.
    const std::size_t i = static_cast<std::size_t>((y - 1) * width_ + (x - 1));
    return i < values.size() ? values[i] : 1;
  });
}

template <class ValueAt>
void SearchGrid::fill(const ValueAt& valueAt) {
  nodes_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 1; y <= height_; ++y) {
    for (int x = 1; x <= width_; ++x) {
      Node& n = *at(x, y);
      n.x = x;
      n.y = y;
      n.value = valueAt(x, y);
    }
  }
}

Node* SearchGrid::getNodeAt(int x, int y) {
  if (!inside(x, y)) return nullptr;
  return at(x, y);
}

const Node* SearchGrid::getNodeAt(int x, int y) const {
  // The other overload changes nothing, so the cast only spares a second bounds check.
  return const_cast<SearchGrid*>(this)->getNodeAt(x, y);
}

bool SearchGrid::isWalkableAt(int x, int y, const WalkTest& walkable, int clearance) const {
  const Node* n = getNodeAt(x, y);
  if (!n || !walkable(n->value)) return false;
  return clearance <= 0 || n->clearance >= clearance;
}

void SearchGrid::getNeighbours(const Node& node, const WalkTest& walkable, bool diagonal,
                               bool tunnel, int clearance, std::vector<Node*>& out) {
  out.clear();
  // Both branches must give the same nodes in the same order, as ties between paths hang on it.
  if (walkable.value) {
    forEachNeighbour(node, *walkable.value, diagonal, tunnel, clearance,
                     [&](const Node& n) { out.push_back(&nodes_[indexOf(n)]); });
    return;
  }
  auto accept = [&](int x, int y) {
    if (isWalkableAt(x, y, walkable, clearance)) out.push_back(getNodeAt(x, y));
  };
  for (const auto& d : kStraightSteps) accept(node.x + d[0], node.y + d[1]);
  if (!diagonal) return;
  for (const auto& d : kCornerSteps) {
    const int x = node.x + d[0], y = node.y + d[1];
    // From (2, 2) to (3, 3) the side cells are (2, 3) and (3, 2); one walkable side is enough,
    // whatever its clearance.
    if (!tunnel && inside(node.x, y) && inside(x, node.y) && !isWalkableAt(node.x, y, walkable) &&
        !isWalkableAt(x, node.y, walkable))
      continue;
    accept(x, y);
  }
}

}  // namespace vostrel::pathfinding
