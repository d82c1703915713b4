/*
 * Adds the list up once in load, so that levelForXp is a binary search over the sums and the other
 * queries are index lookups.
 */
#include "data/xp_table.hpp"

#include <algorithm>

#include "data/record_reader.hpp"

namespace vostrel::data {

std::variant<XpTable, DataError> XpTable::load(const platform::Json& table) {
  auto entries = readList<std::int64_t>(kTable, table, Bounds::atLeast(0));
  if (auto* error = std::get_if<DataError>(&entries)) return std::move(*error);
  auto& list = std::get<std::vector<std::int64_t>>(entries);
  if (list.empty()) return DataError{std::string(kTable), "", "", "expected at least one level"};
  std::vector<std::int64_t> reach(list.size());
  std::int64_t sum = 0;
  // Entries 0, 100, 150 become 0, 100, 250.
  for (std::size_t i = 0; i < list.size(); ++i) reach[i] = sum += list[i];
  return XpTable(std::move(reach));
}

// Counts the sums that are at most `xp`: with 0, 100, 250, an xp of 99 gives level 1 and 100 gives
// level 2.
int XpTable::levelForXp(std::int64_t xp) const {
  // reach_ only grows, so the levels reached are a prefix of it.
  const auto reached = std::upper_bound(reach_.begin(), reach_.end(), xp) - reach_.begin();
  return std::max(1, static_cast<int>(reached));
}

std::int64_t XpTable::xpToReach(int level) const {
  // The clamp needs a top level of at least 1, which load ensures by refusing an empty list.
  return reach_[static_cast<std::size_t>(std::clamp(level, 1, topLevel()) - 1)];
}

std::int64_t XpTable::halfwayXp(int level) const {
  const int clamped = std::clamp(level, 1, topLevel());
  if (clamped == topLevel()) return xpToReach(clamped);
  const std::int64_t low = xpToReach(clamped);
  const std::int64_t high = xpToReach(clamped + 1);
  // The + 1 rounds up: from 100 to 250 gives 175, from 100 to 125 gives 113.
  return low + (high - low + 1) / 2;
}

}  // namespace vostrel::data
