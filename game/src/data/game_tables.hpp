#pragma once
// The typed game-data tables the game reads, each read and checked once, on first use, from the
// game-data access, and kept until the game data changes (reload()). A table that fails its
// check is logged once ("WARN", naming table, id and key) and answers nothing until the next
// reload, so its readers fall back to their defaults.
#include <optional>

#include "data/agency_rank_table.hpp"
#include "data/character_template.hpp"
#include "data/spec_master.hpp"

namespace vostrel::data {

class GameTables {
 public:
  explicit GameTables(SpecMaster& spec) : spec_(spec) {}
  GameTables(const GameTables&) = delete;
  GameTables& operator=(const GameTables&) = delete;

  const AgencyRankTable* agencyRanks();
  const CharacterTemplates* characters();

  // Forgets every table read so far; the next use reads it again. For a change of the game
  // data in use (a server update of a table, another storage).
  void reload();

 private:
  // A table once read: empty when it failed its check.
  template <class Table>
  struct Slot {
    bool read = false;
    std::optional<Table> table;
  };
  template <class Table>
  const Table* use(Slot<Table>& slot);

  SpecMaster& spec_;
  Slot<AgencyRankTable> agencyRanks_;
  Slot<CharacterTemplates> characters_;
};

}  // namespace vostrel::data
