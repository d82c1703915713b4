#pragma once
// The columns of a table by their header names (backticks dropped), so readers find a cell by
// name in tables that give different sets of columns.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "markdown.hpp"
#include "text.hpp"

namespace mdtables {

class Columns {
 public:
  explicit Columns(const Table& table) {
    for (const std::string& cell : table.header) names_.emplace_back(unbacktick(cell));
  }
  bool has(std::string_view name) const { return index(name).has_value(); }
  std::optional<std::size_t> index(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
      if (names_[i] == name) return i;
    return std::nullopt;
  }
  // The row's cell under `name`; "" when the table has no such column.
  std::string_view cell(const std::vector<std::string>& row, std::string_view name) const {
    const std::optional<std::size_t> at = index(name);
    return at && *at < row.size() ? std::string_view(row[*at]) : std::string_view();
  }
  std::size_t size() const { return names_.size(); }

 private:
  std::vector<std::string> names_;
};

}  // namespace mdtables
