#include "data/spec_tables.hpp"

namespace vostrel::data {
namespace {

// The game-data access raises when it cannot answer; here that becomes a value.
template <class Table>
std::variant<Table, DataError> loadTable(SpecMaster& spec) {
  platform::Json json;
  try {
    json = spec.get(Table::kTable);
  } catch (const SpecError& error) {
    return DataError{std::string(Table::kTable), "", "", error.what()};
  }
  return Table::load(json);
}

}  // namespace

std::variant<AgencyRankTable, DataError> loadAgencyRanks(SpecMaster& spec) {
  return loadTable<AgencyRankTable>(spec);
}

std::variant<CharacterTemplates, DataError> loadCharacterTemplates(SpecMaster& spec) {
  return loadTable<CharacterTemplates>(spec);
}

}  // namespace vostrel::data
