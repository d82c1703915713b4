#pragma once
// The typed tables read from the game data in use. A table the game-data access cannot answer
// (no shipped table, a stored copy that fails its test) is a DataError of the whole table.
// Each call reads and checks the table anew; keep the result until that table changes.
#include <variant>

#include "data/agency_rank_table.hpp"
#include "data/character_template.hpp"
#include "data/data_error.hpp"
#include "data/spec_master.hpp"

namespace vostrel::data {

std::variant<AgencyRankTable, DataError> loadAgencyRanks(SpecMaster& spec);
std::variant<CharacterTemplates, DataError> loadCharacterTemplates(SpecMaster& spec);

}  // namespace vostrel::data
