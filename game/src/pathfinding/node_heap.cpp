/*
 * Sifts a pushed node up from the end of the array and, on a pop, the last node down from the
 * root; the children of i sit at 2i + 1 and 2i + 2.
 */
#include "pathfinding/node_heap.hpp"

#include <utility>

namespace vostrel::pathfinding {

void NodeHeap::push(Node* node) {
  items_.push_back(node);
  std::size_t i = items_.size() - 1;
  while (i > 0) {
    const std::size_t parent = (i - 1) / 2;
    if (!(items_[i]->f < items_[parent]->f)) break;
    std::swap(items_[i], items_[parent]);
    i = parent;
  }
}

Node* NodeHeap::pop() {
  Node* top = items_.front();
  // With a single node this assigns it to itself, and the loop ends at once.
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

}  // namespace vostrel::pathfinding
