#pragma once
// The pathfinder's A* for one common set-up, on flat arrays: Manhattan estimate, one walkable
// value, no tunnelling, and a table for the step cost (stepping into a node costs its entry).
// It expands, breaks ties and returns paths exactly as astarSearch does with those settings;
// only the bookkeeping is lighter, for queries that search the same small grid many times.
#include <cstdint>
#include <vector>

#include "battle/rules/pathfinding/node_heap.hpp"
#include "battle/rules/pathfinding/search_grid.hpp"

namespace vostrel::pathfinding {

class CostTableSearch {
 public:
  // Borrows the grid, annotated and unchanged from now on. costs: one per node, in the grid's
  // row-major order. Only nodes of at least `clearance` are entered (0: any).
  CostTableSearch(const SearchGrid& grid, std::vector<int> costs, int walkValue, int clearance);

  // Node indices are row-major positions: (y - 1) * width + (x - 1).
  int indexOf(int x, int y) const { return (y - 1) * width_ + (x - 1); }
  int xOf(int index) const { return nodes_[static_cast<std::size_t>(index)].x; }
  int yOf(int index) const { return nodes_[static_cast<std::size_t>(index)].y; }

  // Runs the search; the caller has checked both nodes exist and the goal is acceptable.
  bool search(int start, int goal, bool diagonal);
  // After a successful search: the node before `index` on the path, -1 at the start.
  int parentOf(int index) const { return nodes_[static_cast<std::size_t>(index)].parent; }

 private:
  struct State {
    int x = 0, y = 0;
    int g = 0, f = 0;
    int parent = -1;
    std::uint32_t round = 0;  // the search that last touched the node; older is untouched
    bool opened = false, closed = false;
  };
  // A node's neighbours in the grid's query order: straight ones, then (diagonal) corners.
  struct Neighbours {
    std::uint8_t count = 0;
    int at[8] = {};
  };

  const std::vector<Neighbours>& neighbours(bool diagonal);
  // The open list's key: a node's f as it is at each comparison.
  auto fOf() const {
    return [this](int index) { return nodes_[static_cast<std::size_t>(index)].f; };
  }

  const SearchGrid& grid_;
  int width_, walkValue_, clearance_;
  std::vector<int> costs_;
  std::vector<Neighbours> straight_, withCorners_;  // the corner lists made on first use
  std::vector<State> nodes_;
  MinHeap<int> heap_;
  std::uint32_t round_ = 0;
};

}  // namespace vostrel::pathfinding
