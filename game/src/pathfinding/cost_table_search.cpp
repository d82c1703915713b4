/*
 * Runs A* on integer costs over its own copy of the grid's positions, with nodes named by index.
 * The constructor copies the coordinates, neighbours() writes down the adjacency at first need,
 * and search() works on the states and heap kept between calls. A round number marks which states
 * belong to the current search, so nothing has to be cleared in between. After a success the
 * parents lead from goal back to start, whose parent is -1.
 */
#include "pathfinding/cost_table_search.hpp"

#include <climits>
#include <cstdlib>
#include <utility>

namespace vostrel::pathfinding {

CostTableSearch::CostTableSearch(const SearchGrid& grid, std::vector<int> costs, int walkValue,
                                 int clearance)
    : grid_(grid),
      width_(grid.width()),
      walkValue_(walkValue),
      clearance_(clearance),
      costs_(std::move(costs)) {
  const std::size_t n = grid.nodes().size();
  nodes_.resize(n);
  // Leaves room for repeated entries, since a node is pushed again whenever its cost improves.
  heap_.reserve(2 * n);
  for (const Node& node : grid.nodes()) {
    State& s = nodes_[grid.indexOf(node)];
    s.x = node.x;
    s.y = node.y;
  }
}

// The grid's own neighbour query, written down once per node: its order decides ties.
const std::vector<CostTableSearch::Neighbours>& CostTableSearch::neighbours(bool diagonal) {
  // Corner and straight lists are kept apart, each filled by the first search that needs it and
  // reused afterwards.
  std::vector<Neighbours>& lists = diagonal ? withCorners_ : straight_;
  if (lists.empty()) {
    lists.resize(nodes_.size());
    for (const Node& node : grid_.nodes()) {
      Neighbours& list = lists[grid_.indexOf(node)];
      grid_.forEachNeighbour(node, walkValue_, diagonal, false, clearance_, [&](const Node& next) {
        list.at[list.count++] = static_cast<int>(grid_.indexOf(next));
      });
    }
  }
  return lists;
}

// The same sifting as NodeHeap, on f read at the time of each comparison.
inline void CostTableSearch::push(int index) {
  heap_.push_back(index);
  std::size_t i = heap_.size() - 1;
  while (i > 0) {
    const std::size_t parent = (i - 1) / 2;
    if (!(f(i) < f(parent))) break;
    std::swap(heap_[i], heap_[parent]);
    i = parent;
  }
}

inline int CostTableSearch::pop() {
  const int top = heap_.front();
  heap_.front() = heap_.back();
  heap_.pop_back();
  const std::size_t n = heap_.size();
  std::size_t i = 0;
  for (;;) {
    const std::size_t l = 2 * i + 1, r = l + 1;
    std::size_t least = i;
    if (l < n && f(l) < f(least)) least = l;
    if (r < n && f(r) < f(least)) least = r;
    if (least == i) break;
    std::swap(heap_[i], heap_[least]);
    i = least;
  }
  return top;
}

bool CostTableSearch::search(int start, int goal, bool diagonal) {
  // A state marked by an older round counts as untouched. When the counter wraps to 0, old marks
  // could match new rounds, so all are reset and counting resumes at 1.
  if (++round_ == 0) {  // wrapped: forget every mark
    for (State& s : nodes_) s.round = 0;
    round_ = 1;
  }
  const std::vector<Neighbours>& lists = neighbours(diagonal);
  heap_.clear();
  const int goalX = xOf(goal), goalY = yOf(goal);
  // Steps along both axes: from (1, 1) to (4, 3) the estimate is 3 + 2 = 5.
  auto estimate = [&](const State& s) { return std::abs(s.x - goalX) + std::abs(s.y - goalY); };
  auto touch = [&](State& s) {
    if (s.round != round_) {
      s.round = round_;
      s.opened = s.closed = false;
    }
  };

  State& first = nodes_[static_cast<std::size_t>(start)];
  touch(first);
  first.g = 0;
  first.f = estimate(first);
  first.parent = -1;
  push(start);
  first.opened = true;

  while (!heap_.empty()) {
    const int at = pop();
    State& node = nodes_[static_cast<std::size_t>(at)];
    node.closed = true;
    if (at == goal) return true;
    const Neighbours& around = lists[static_cast<std::size_t>(at)];
    for (std::uint8_t k = 0; k < around.count; ++k) {
      const int next = around.at[k];
      State& to = nodes_[static_cast<std::size_t>(next)];
      touch(to);
      if (to.closed) continue;
      if (!to.opened) {
        // INT_MAX is only ever compared, never added to, because a node gets a real cost before it
        // is pushed.
        to.g = INT_MAX;
        to.parent = -1;
      }
      // The cost is that of the tile entered, so the start's own cost is not counted. On a tie the
      // earlier parent stays.
      const int g = node.g + costs_[static_cast<std::size_t>(next)];
      if (g < to.g) {
        to.g = g;
        to.parent = at;
        to.f = g + estimate(to);
        push(next);
        to.opened = true;
      }
    }
  }
  return false;
}

}  // namespace vostrel::pathfinding
