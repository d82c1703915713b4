#pragma once
// Binary min-heaps keyed on f alone. A node may be pushed again after its g improved; the stale
// copy is popped (and expanded) later, as the search expects. Keys are read at each comparison,
// so a key changed while its item waits is seen from then on without a re-sort. Equal keys come
// out in the order this exact sifting gives, and paths depend on it, so keep it as it is.
#include <utility>
#include <vector>

#include "battle/rules/pathfinding/node.hpp"

namespace vostrel::pathfinding {

// Items of any kind; `key(item)` gives the key at the moment of each comparison.
template <class Item>
class MinHeap {
 public:
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  void clear() { items_.clear(); }
  void reserve(std::size_t n) { items_.reserve(n); }

  template <class Key>
  void push(Item item, const Key& key) {
    items_.push_back(item);
    std::size_t i = items_.size() - 1;
    while (i > 0) {
      const std::size_t parent = (i - 1) / 2;
      if (!(key(items_[i]) < key(items_[parent]))) break;
      std::swap(items_[i], items_[parent]);
      i = parent;
    }
  }

  // The item with the lowest key; the heap must not be empty.
  template <class Key>
  Item pop(const Key& key) {
    Item top = items_.front();
    items_.front() = items_.back();
    items_.pop_back();
    const std::size_t n = items_.size();
    std::size_t i = 0;
    for (;;) {
      const std::size_t l = 2 * i + 1, r = l + 1;
      std::size_t least = i;
      if (l < n && key(items_[l]) < key(items_[least])) least = l;
      if (r < n && key(items_[r]) < key(items_[least])) least = r;
      if (least == i) break;
      std::swap(items_[i], items_[least]);
      i = least;
    }
    return top;
  }

 private:
  std::vector<Item> items_;
};

// The general search's open list: nodes keyed on their f.
class NodeHeap {
 public:
  bool empty() const { return heap_.empty(); }
  std::size_t size() const { return heap_.size(); }
  void clear() { heap_.clear(); }
  void reserve(std::size_t n) { heap_.reserve(n); }
  void push(Node* node) { heap_.push(node, &fOf); }
  Node* pop() { return heap_.pop(&fOf); }

 private:
  static decltype(Node::f) fOf(const Node* node) { return node->f; }
  MinHeap<Node*> heap_;
};

}  // namespace vostrel::pathfinding
