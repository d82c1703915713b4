/*
 * Runs A* over node indices, with all search state in one flat array that is reused from search to
 * search. Each search takes a new round number, and a node's state counts only while it carries
 * that number, so nothing is cleared in between. A successful search leaves its path in the parent
 * links, which last until the next search overwrites them.
 */
#include "battle/rules/pathfinding/cost_table_search.hpp"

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
  // Room for repeats: a node is pushed again whenever its g improves.
  heap_.reserve(2 * n);
  for (const Node& node : grid.nodes()) {
    State& s = nodes_[grid.indexOf(node)];
    s.x = node.x;
    s.y = node.y;
  }
}

// The grid's own neighbour query, written down once per node: its order decides ties.
const std::vector<CostTableSearch::Neighbours>& CostTableSearch::neighbours(bool diagonal) {
  std::vector<Neighbours>& lists = diagonal ? withCorners_ : straight_;
  // Each list is built once and kept, so later changes to the grid's values or clearances would
  // not be seen.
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

bool CostTableSearch::search(int start, int goal, bool diagonal) {
  if (++round_ == 0) {  // wrapped: forget every mark
    for (State& s : nodes_) s.round = 0;
    round_ = 1;
  }
  const std::vector<Neighbours>& lists = neighbours(diagonal);
  heap_.clear();
  const int goalX = xOf(goal), goalY = yOf(goal);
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
  heap_.push(start, fOf());
  first.opened = true;

  while (!heap_.empty()) {
    const int at = heap_.pop(fOf());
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
        // The highest int lets the first offer win the comparison below.
        to.g = INT_MAX;
        to.parent = -1;
      }
      const int g = node.g + costs_[static_cast<std::size_t>(next)];
      // Strictly less: on equal cost the parent found first stays, which fixes the path among
      // ties.
      if (g < to.g) {
        to.g = g;
        to.parent = at;
        to.f = g + estimate(to);
        // An older copy may still wait in the heap. Popping it later changes nothing, since a
        // closed node's g is fixed and its neighbours already had that offer.
        heap_.push(next, fOf());
        to.opened = true;
      }
    }
  }
  return false;
}

}  // namespace vostrel::pathfinding
