#pragma once
// The typed tables read from the game data in use. A table the game-data access cannot answer
// (no shipped table, a stored copy that fails its test) is a DataError of the whole table.
// Each call reads and checks the table anew; keep the result until that table changes.
#include <string>
#include <variant>

#include "data/agency_rank_table.hpp"
#include "data/character_template.hpp"
#include "data/data_error.hpp"
#include "data/spec_master.hpp"
#include "data/xp_table.hpp"

namespace vostrel::data {

// The table read from one copy of the game data: `source` answers its JSON and may raise
// SpecError, which becomes a DataError of the whole table.
template <class Table, class Source>
std::variant<Table, DataError> readTable(Source&& source) {
  platform::Json json;
  try {
    json = source();
  } catch (const SpecError& error) {
    return DataError{std::string(Table::kTable), "", "", error.what()};
  }
  return Table::load(json);
}

std::variant<AgencyRankTable, DataError> loadAgencyRanks(SpecMaster& spec);
std::variant<CharacterTemplates, DataError> loadCharacterTemplates(SpecMaster& spec);
std::variant<XpTable, DataError> loadXpTable(SpecMaster& spec);

}  // namespace vostrel::data
