#pragma once
// The cash each agency rank costs, one list shared by all six sections: entry r (counted from
// 1) is the cost of raising a section to rank r, so a raise from rank r costs costToReach(r + 1).
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/json.hpp"
#include "data/data_error.hpp"

namespace vostrel::data {

class AgencyRankTable {
 public:
  static constexpr std::string_view kTable = "agencyRank";

  // A list of whole numbers of at least 0.
  static std::variant<AgencyRankTable, DataError> load(const platform::Json& table);

  // Nothing for a rank below 1 or beyond the table's end.
  std::optional<std::int64_t> costToReach(int rank) const;
  // The highest rank the table prices.
  int highestRank() const { return static_cast<int>(costs_.size()); }

 private:
  explicit AgencyRankTable(std::vector<std::int64_t> costs) : costs_(std::move(costs)) {}

  std::vector<std::int64_t> costs_;  // [r - 1]: the cost of reaching rank r
};

}  // namespace vostrel::data
