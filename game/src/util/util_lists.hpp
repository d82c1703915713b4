#pragma once
// List helpers the game's rules share: repeats removed in a fixed order, and a lookup of
// entries by column and row.
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace vostrel::util {

// Sorts `items` in place and returns their values once each, in that order. The default order
// is `<`, which for pointers is their addresses: a list naming one unit twice gives it once.
template <class T, class Less = std::ranges::less>
std::vector<T> unique(std::vector<T>& items, Less less = {}) {
  std::ranges::sort(items, less);
  std::vector<T> out;
  std::ranges::unique_copy(items, std::back_inserter(out));
  return out;
}

// The entries by (column, row), read with `column` and `row` (member pointers or functions);
// where two entries share a cell, the first one stays.
template <class T, class Column, class Row>
std::map<std::pair<int, int>, T> toMatrix(const std::vector<T>& entries, Column column, Row row) {
  std::map<std::pair<int, int>, T> out;
  for (const T& entry : entries) {
    out.try_emplace({static_cast<int>(std::invoke(column, entry)),
                     static_cast<int>(std::invoke(row, entry))},
                    entry);
  }
  return out;
}

}  // namespace vostrel::util
