#pragma once
// One flood from a start over the orthogonal search's graph, shared by every goal of a
// movement query: the lowest path cost any path to a spot can have. The search's own path
// depends on its tie-breaks and its heap (it is not always a cheapest one), so the flood never
// stands in for it; it only spares searches whose outcome the bound already decides.
#include <vector>

#include "battle/rules/board_move_maps.hpp"

namespace vostrel {

class LowestPathCosts {
 public:
  LowestPathCosts(const MoveMaps& maps, Cell start);

  // False when some step has a negative path cost, which the flood cannot handle; nothing
  // below may be used then.
  bool usable() const { return usable_; }
  // Whether the search can reach the spot at all.
  bool reached(Cell c) const {
    return c.x >= 1 && c.y >= 1 && c.x <= width_ && c.y <= height_ && spots_[index(c)].done;
  }
  int lowest(Cell c) const { return spots_[index(c)].cost; }  // reached spots only

 private:
  struct State {
    int cost;
    bool done = false;
  };

  std::size_t index(Cell c) const {
    return static_cast<std::size_t>((c.x - 1) * height_ + (c.y - 1));
  }

  int width_, height_;
  bool usable_ = true;
  std::vector<State> spots_;
};

}  // namespace vostrel
