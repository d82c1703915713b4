#pragma once
// Binary min-heap of nodes keyed on f alone. A node may be pushed again after its g improved;
// the stale copy is popped (and expanded) later, as the search expects.
#include <vector>

#include "pathfinding/node.hpp"

namespace vostrel::pathfinding {

class NodeHeap {
 public:
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  void clear() { items_.clear(); }
  void push(Node* node);
  Node* pop();  // the node with the lowest f; the heap must not be empty

 private:
  std::vector<Node*> items_;
};

}  // namespace vostrel::pathfinding
