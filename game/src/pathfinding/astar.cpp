/*
 * Searches from start to goal by repeatedly expanding the open node with the lowest f, the sum of
 * cost so far and estimate. Results stay in the nodes: the goal is returned and its parent chain
 * leads back to start, or null comes back when the heap runs dry. The opened and closed flags are
 * not cleared here, so they must be false beforehand; touched records the nodes written to.
 */
#include "pathfinding/astar.hpp"

#include <cmath>

#include "pathfinding/node_heap.hpp"
#include "pathfinding/pathfinder.hpp"

namespace vostrel::pathfinding {
namespace {

void euclideanStep(const Node& node, Node& neighbour, const Pathfinder&, int) {
  const double dx = node.x - neighbour.x, dy = node.y - neighbour.y;
  const double g = node.g + std::sqrt(dx * dx + dy * dy);
  if (g < neighbour.g) {
    neighbour.g = g;
    neighbour.parent = &node;
  }
}

}  // namespace

Node* astarSearch(Pathfinder& finder, Node& start, Node& goal, int clearance,
                  TouchedNodes& touched, const Heuristic* heuristic,
                  const CostEval* cost) {
  const Heuristic& h = heuristic ? *heuristic : finder.getHeuristic();
  const CostEval fallback = euclideanStep;
  // The caller's cost function comes first, then the finder's, then plain distance.
  const CostEval& step = cost ? *cost : (finder.getCostEval() ? finder.getCostEval() : fallback);

  NodeHeap& open = finder.heap();
  open.clear();
  std::vector<Node*>& neighbours = finder.neighbourBuffer();
  start.g = 0;
  start.h = h(start, goal);
  start.f = start.g + start.h;
  start.parent = nullptr;
  open.push(&start);
  start.opened = true;
  touched.add(&start);

  SearchGrid& grid = finder.getGrid();
  while (!open.empty()) {
    Node* node = open.pop();
    node->closed = true;
    if (node == &goal) return node;
    grid.getNeighbours(*node, finder.getWalkable(), finder.diagonal(), finder.getTunnelling(),
                       clearance, neighbours);
    for (Node* next : neighbours) {
      if (next->closed) continue;
      touched.add(next);
      if (!next->opened) {
        next->g = kInfinity;
        next->parent = nullptr;
      }
      // The step writes g and parent itself, so an improvement shows only by comparing g before
      // and after.
      const double before = next->g;
      step(*node, *next, finder, clearance);
      if (next->g < before && (clearance <= 0 || next->clearance >= clearance)) {
        next->h = h(*next, goal);
        next->f = next->g + next->h;
        open.push(next);
        next->opened = true;
      }
    }
  }
  return nullptr;
}

}  // namespace vostrel::pathfinding
