#pragma once
// The status catalogue: one definition per status, in catalogue order. The rule hooks change
// the unit's state; the cue builders say what the presenter shows. A unit runs them through
// its status operations (make, update, remove).
#include <array>
#include <cstddef>
#include <vector>

#include "battle/units/status_cues.hpp"
#include "battle/units/status_names.hpp"
#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

inline constexpr std::size_t kCatalogueSize = 109;  // every status but KO and Delta

struct StatusDef {
  using Record = platform::Json;
  using Rule = void (*)(Character& unit, Record& record);
  using Show = Cues (*)(const Character& unit, const Record& record);
  using Then = void (*)(Character& unit, const Record& record, Completion done);

  Status status = Status::Amnesia;
  bool noDupe = true;  // false: a new make replaces the record
  Record defaults = Record::object();
  bool mustBeOrganic = false;  // neither Object nor Inorganic
  std::vector<Status> mustBe, mustNotBe, opposite;

  Rule setup = nullptr;       // once, right after the record is stored
  Rule startRule = nullptr;   // with the start rendering (so never for an inherent record)
  Show start = nullptr;
  Then afterStart = nullptr;  // after the start cues; calls done
  Rule updateRule = nullptr;  // with the per-turn rendering
  Show update = nullptr;
  Show end = nullptr;
  Then afterEnd = nullptr;  // after the end cues, with the removed record; calls done

  bool hasStart() const { return start || afterStart || startRule; }
  bool hasEnd() const { return end || afterEnd; }
};

using Catalogue = std::array<StatusDef, kCatalogueSize>;

const Catalogue& statusCatalogue();
// Status must be a catalogue status (not KO or Delta).
const StatusDef& statusDef(Status status);
inline bool inCatalogue(Status status) {
  return static_cast<std::size_t>(status) < kCatalogueSize;
}

// Each fills its rows of the catalogue.
void addConditions(Catalogue& catalogue);
void addOtherStatuses(Catalogue& catalogue);

}  // namespace vostrel::battle
