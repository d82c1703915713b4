#include "data/spec_tables.hpp"

namespace vostrel::data {

std::variant<AgencyRankTable, DataError> loadAgencyRanks(SpecMaster& spec) {
  return readTable<AgencyRankTable>([&] { return spec.get(AgencyRankTable::kTable); });
}

std::variant<CharacterTemplates, DataError> loadCharacterTemplates(SpecMaster& spec) {
  return readTable<CharacterTemplates>([&] { return spec.get(CharacterTemplates::kTable); });
}

}  // namespace vostrel::data
