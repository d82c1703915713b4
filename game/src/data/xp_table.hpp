#pragma once
// Experience and levels: entry l of the "xpTable" list (counted from 1) is the experience that
// level l takes, so a character stands at the highest level whose entries 1 to l it has
// earned. Stored characters keep experience, not levels; a record made with a level alone gets
// the experience half-way into that level, so a little play neither loses nor gains one.
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/json.hpp"
#include "data/data_error.hpp"

namespace vostrel::data {

class XpTable {
 public:
  static constexpr std::string_view kTable = "xpTable";

  // A list of whole numbers of at least 0, at least one.
  static std::variant<XpTable, DataError> load(const platform::Json& table);

  // The highest level whose entries add up to at most `xp`; 1 when even entry 1 is more.
  int levelForXp(std::int64_t xp) const;
  // The experience half-way, rounded up, between reaching `level` and reaching the next one;
  // at the top level, the experience of reaching it. Levels outside the table are clamped.
  std::int64_t halfwayXp(int level) const;
  // Experience needed to reach `level` (entries 1 to level added), clamped like halfwayXp.
  std::int64_t xpToReach(int level) const;
  int topLevel() const { return static_cast<int>(reach_.size()); }

 private:
  explicit XpTable(std::vector<std::int64_t> reach) : reach_(std::move(reach)) {}

  std::vector<std::int64_t> reach_;  // [l - 1]: entries 1 to l added up
};

}  // namespace vostrel::data
