/*
 * Each loader calls SpecMaster::get inside the lambda, so a SpecError is raised within readTable's
 * try block and comes back as a DataError.
 */
#include "data/spec_tables.hpp"

namespace vostrel::data {

std::variant<AgencyRankTable, DataError> loadAgencyRanks(SpecMaster& spec) {
  return readTable<AgencyRankTable>([&] { return spec.get(AgencyRankTable::kTable); });
}

std::variant<CharacterTemplates, DataError> loadCharacterTemplates(SpecMaster& spec) {
  return readTable<CharacterTemplates>([&] { return spec.get(CharacterTemplates::kTable); });
}

std::variant<XpTable, DataError> loadXpTable(SpecMaster& spec) {
  return readTable<XpTable>([&] { return spec.get(XpTable::kTable); });
}

}  // namespace vostrel::data
