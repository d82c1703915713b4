#pragma once
// The typed game-data tables the game reads, each read and checked on first use from the
// game-data access and kept while the tables in use stay the same (SpecMaster::generation):
// a server update or another storage makes the next use read it again.
//
// A copy that fails its check is logged ("WARN", naming table, id and key) and the table as it
// ships with the app is used instead; when that fails too, the table answers nothing (its
// readers fall back to their defaults) until the tables change.
#include <cstdint>
#include <optional>

#include "data/agency_rank_table.hpp"
#include "data/ai_profile.hpp"
#include "data/character_template.hpp"
#include "data/item_table.hpp"
#include "data/spec_master.hpp"
#include "data/xp_table.hpp"

namespace vostrel::data {

class GameTables {
 public:
  explicit GameTables(SpecMaster& spec) : spec_(spec) {}
  GameTables(const GameTables&) = delete;
  GameTables& operator=(const GameTables&) = delete;

  const AgencyRankTable* agencyRanks();
  const CharacterTemplates* characters();
  const ItemTable* items();
  const XpTable* xp();
  // A server copy's missing rows and fields come from the shipped table, each logged "WARN";
  // a copy that fails its check gives way to the shipped table as a whole.
  const AiProfiles* aiProfiles();

 private:
  // A table as read at one generation of the game data: empty when no copy passed its check.
  template <class Table>
  struct Slot {
    std::optional<std::uint64_t> generation;
    std::optional<Table> table;
  };
  template <class Table>
  const Table* use(Slot<Table>& slot);

  SpecMaster& spec_;
  Slot<AgencyRankTable> agencyRanks_;
  Slot<CharacterTemplates> characters_;
  Slot<ItemTable> items_;
  Slot<XpTable> xp_;
  Slot<AiProfiles> aiProfiles_;
};

}  // namespace vostrel::data
