#pragma once
// A* over the pathfinder's grid: minimises the summed step costs, ordered by f = g + h.
#include <functional>
#include <vector>

#include "battle/rules/pathfinding/heuristics.hpp"
#include "battle/rules/pathfinding/node.hpp"

namespace vostrel::pathfinding {

class Pathfinder;

// Sets the neighbour's parent and g when stepping from node improves it.
using CostEval = std::function<void(const Node& node, Node& neighbour, const Pathfinder& finder,
                                    int clearance)>;

// Nodes whose search values a search changed; each listed once.
class TouchedNodes {
 public:
  void add(Node* n) {
    if (!n->touched) {
      n->touched = true;
      nodes_.push_back(n);
    }
  }
  void reserve(std::size_t n) { nodes_.reserve(n); }
  void resetAll() {
    for (Node* n : nodes_) n->resetSearch();
    nodes_.clear();
  }

 private:
  std::vector<Node*> nodes_;
};

// The goal with parents set back to the start (whose parent is null), or null. clearance 0
// means none given.
Node* astarSearch(Pathfinder& finder, Node& start, Node& goal, int clearance,
                  TouchedNodes& touched, const Heuristic* heuristic = nullptr,
                  const CostEval* cost = nullptr);

}  // namespace vostrel::pathfinding
