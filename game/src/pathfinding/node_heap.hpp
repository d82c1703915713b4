#pragma once
// Binary min-heap of nodes keyed on f alone. A node may be pushed again after its g improved;
// the stale copy is popped (and expanded) later, as the search expects. Equal keys come out in
// the order this exact sifting gives, and paths depend on it, so keep push and pop as they are.
#include <utility>
#include <vector>

#include "pathfinding/node.hpp"

namespace vostrel::pathfinding {

class NodeHeap {
 public:
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  void clear() { items_.clear(); }
  void reserve(std::size_t n) { items_.reserve(n); }

  void push(Node* node) {
    items_.push_back(node);
    std::size_t i = items_.size() - 1;
    while (i > 0) {
      const std::size_t parent = (i - 1) / 2;
      if (!(items_[i]->f < items_[parent]->f)) break;
      std::swap(items_[i], items_[parent]);
      i = parent;
    }
  }

  // The node with the lowest f; the heap must not be empty.
  Node* pop() {
    Node* top = items_.front();
    items_.front() = items_.back();
    items_.pop_back();
    const std::size_t n = items_.size();
    std::size_t i = 0;
    for (;;) {
      const std::size_t l = 2 * i + 1, r = l + 1;
      std::size_t least = i;
      if (l < n && items_[l]->f < items_[least]->f) least = l;
      if (r < n && items_[r]->f < items_[least]->f) least = r;
      if (least == i) break;
      std::swap(items_[i], items_[least]);
      i = least;
    }
    return top;
  }

 private:
  std::vector<Node*> items_;
};

}  // namespace vostrel::pathfinding
