#include "data/game_tables.hpp"

#include <string>
#include <utility>
#include <variant>

#include "data/spec_tables.hpp"
#include "platform/log.hpp"

namespace vostrel::data {
namespace {

std::variant<AgencyRankTable, DataError> loadFrom(SpecMaster& spec, const AgencyRankTable*) {
  return loadAgencyRanks(spec);
}
std::variant<CharacterTemplates, DataError> loadFrom(SpecMaster& spec,
                                                     const CharacterTemplates*) {
  return loadCharacterTemplates(spec);
}

}  // namespace

template <class Table>
const Table* GameTables::use(Slot<Table>& slot) {
  if (!slot.read) {
    slot.read = true;
    auto loaded = loadFrom(spec_, static_cast<const Table*>(nullptr));
    if (auto* table = std::get_if<Table>(&loaded)) {
      slot.table.emplace(std::move(*table));
    } else {
      platform::print("WARN", "game data", std::get<DataError>(loaded).what());
    }
  }
  return slot.table ? &*slot.table : nullptr;
}

const AgencyRankTable* GameTables::agencyRanks() { return use(agencyRanks_); }

const CharacterTemplates* GameTables::characters() { return use(characters_); }

void GameTables::reload() {
  agencyRanks_ = {};
  characters_ = {};
}

}  // namespace vostrel::data
