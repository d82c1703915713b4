#pragma once
// The lookup lists of the constant groups (code -> name, kind -> colour name and the like) are
// small constexpr tables. A code without an entry is a programming error or bad game data, so
// it raises the read-only table's error rather than answering a default.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace vostrel::C::detail {

template <class Key, class Value>
struct Entry {
  Key key;
  Value value;
};

// Throws std::out_of_range "Non-existing property (key) on read-only table".
[[noreturn]] void missing(std::string_view key);
[[noreturn]] void missing(long key);

template <class Key, class Value, std::size_t N>
constexpr Value lookup(const std::array<Entry<Key, Value>, N>& table, Key key) {
  for (const auto& entry : table) {
    if (entry.key == key) return entry.value;
  }
  if constexpr (std::is_integral_v<Key>) {
    missing(static_cast<long>(key));
  } else {
    missing(std::string_view(key));
  }
}

// Lists counted from `first`, as the game's data indexes them.
template <std::size_t N>
constexpr std::string_view at(const std::array<std::string_view, N>& list, int index,
                              int first) {
  const long i = static_cast<long>(index) - first;
  if (i < 0 || i >= static_cast<long>(N)) missing(static_cast<long>(index));
  return list[static_cast<std::size_t>(i)];
}

}  // namespace vostrel::C::detail
