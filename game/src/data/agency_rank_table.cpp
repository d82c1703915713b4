/*
 * Loads the rank costs through readList, passing on its error, and answers lookups by rank.
 */
#include "data/agency_rank_table.hpp"

#include "data/record_reader.hpp"

namespace vostrel::data {

std::variant<AgencyRankTable, DataError> AgencyRankTable::load(const platform::Json& table) {
  auto costs = readList<std::int64_t>(kTable, table, Bounds::atLeast(0));
  if (auto* error = std::get_if<DataError>(&costs)) return std::move(*error);
  return AgencyRankTable(std::get<std::vector<std::int64_t>>(std::move(costs)));
}

std::optional<std::int64_t> AgencyRankTable::costToReach(int rank) const {
  // With three costs, rank 3 reads costs_[2] and rank 4 gives nothing.
  if (rank < 1 || rank > highestRank()) return std::nullopt;
  return costs_[static_cast<std::size_t>(rank - 1)];
}

}  // namespace vostrel::data
