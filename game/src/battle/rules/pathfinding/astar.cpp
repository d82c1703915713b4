/*
 * Runs A* on nodes that live in the finder's grid, writing g, h, f, parent and flags straight into
 * them. astarSearch picks the step cost and the estimate, then hands both to the search template.
 * Nodes it changes are listed in touched; they must be reset before the next search, but only once
 * the path has been read from the parents.
 */
#include "battle/rules/pathfinding/astar.hpp"

#include <cmath>
#include <cstdlib>

#include "battle/rules/pathfinding/node_heap.hpp"
#include "battle/rules/pathfinding/pathfinder.hpp"

namespace vostrel::pathfinding {
namespace {

// A straight step costs 1 and a diagonal one about 1.41. On a tie the earlier parent stays.
void euclideanStep(const Node& node, Node& neighbour, const Pathfinder&, int) {
  const double dx = node.x - neighbour.x, dy = node.y - neighbour.y;
  const double g = node.g + std::sqrt(dx * dx + dy * dy);
  if (g < neighbour.g) {
    neighbour.g = g;
    neighbour.parent = &node;
  }
}

struct HookEstimate {
  const Heuristic& h;
  double operator()(const Node& a, const Node& b) const { return h(a, b); }
};

// The named Manhattan heuristic, spared its call through std::function.
struct ManhattanEstimate {
  double operator()(const Node& a, const Node& b) const {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
  }
};

template <class Estimate>
Node* search(Pathfinder& finder, Node& start, Node& goal, int clearance, TouchedNodes& touched,
             const CostEval& step, const Estimate& h) {
  NodeHeap& open = finder.heap();
  // The heap is the finder's own, and a search that stops at its goal can leave nodes in it.
  open.clear();
  start.g = 0;
  start.h = h(start, goal);
  start.f = start.g + start.h;
  start.parent = nullptr;
  open.push(&start);
  start.opened = true;
  touched.add(&start);

  SearchGrid& grid = finder.getGrid();
  const WalkTest& walkable = finder.getWalkable();
  std::vector<Node*>& neighbours = finder.neighbourBuffer();
  while (!open.empty()) {
    Node* node = open.pop();
    node->closed = true;
    // Stopping at the pop, not when the goal is first met, leaves time for a cheaper route to
    // replace its parent.
    if (node == &goal) return node;
    auto relax = [&](Node* next) {
      if (next->closed) return;
      touched.add(next);
      if (!next->opened) {
        // From infinity any finite cost counts as an improvement.
        next->g = kInfinity;
        next->parent = nullptr;
      }
      const double before = next->g;
      step(*node, *next, finder, clearance);
      // A lower g is the only sign that the step was taken, so a cost function refuses one by
      // leaving g alone. With clearance 2 a node of clearance 1 is never opened, and its g starts
      // from infinity again at the next meeting.
      if (next->g < before && (clearance <= 0 || next->clearance >= clearance)) {
        next->h = h(*next, goal);
        next->f = next->g + next->h;
        open.push(next);
        next->opened = true;
      }
    };
    if (walkable.value) {
      grid.forEachNeighbour(*node, *walkable.value, finder.diagonal(), finder.getTunnelling(),
                            clearance,
                            [&](const Node& n) { relax(&grid.nodes()[grid.indexOf(n)]); });
    } else {
      grid.getNeighbours(*node, walkable, finder.diagonal(), finder.getTunnelling(), clearance,
                         neighbours);
      for (Node* next : neighbours) relax(next);
    }
  }
  return nullptr;
}

}  // namespace

Node* astarSearch(Pathfinder& finder, Node& start, Node& goal, int clearance,
                  TouchedNodes& touched, const Heuristic* heuristic,
                  const CostEval* cost) {
  const CostEval fallback = euclideanStep;
  const CostEval& step = cost ? *cost : (finder.getCostEval() ? finder.getCostEval() : fallback);
  // A heuristic passed in rules out this shortcut, even if the finder's own is Manhattan.
  if (!heuristic && finder.isManhattan())
    return search(finder, start, goal, clearance, touched, step, ManhattanEstimate{});
  const Heuristic& h = heuristic ? *heuristic : finder.getHeuristic();
  return search(finder, start, goal, clearance, touched, step, HookEstimate{h});
}

}  // namespace vostrel::pathfinding
