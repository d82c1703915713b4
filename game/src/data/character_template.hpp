#pragma once
// The rule record of one character id: every hero and alter mode, monster, rival agent,
// civilian, unit kind and board object, as the "characters" table gives it. A character record
// or a battle unit is built from a template and never changes it.
//
// Fields the unit has a default for take that default when a row leaves them out; the others
// are std::optional, absent when the row says nothing. Skills, abilities and traits are read
// with the skill registry, which knows their ids.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/json.hpp"
#include "core/defines_battle.hpp"
#include "data/data_error.hpp"

namespace vostrel::data {

// A core stat's value at level 0 and at level 99; {min, max} in the data.
struct StatRange {
  static constexpr int kLevelOfMax = 99;

  double min = 1;
  double max = 1;

  // The stat at `level`, whole: it climbs in a straight line and goes on climbing past 99, so
  // the top level 100 stands a little above max (floor(100 + 80 x 100 / 99) is still 180).
  double atLevel(int level) const;
  bool operator==(const StatRange&) const = default;
};

struct CharacterTemplate {
  int charId = 0;  // the id it was asked by; the row's own `charId` is informative only
  bool released = true;
  std::optional<int> parentId;  // the hero an alter mode belongs to
  std::optional<int> role;      // C::ROLES
  std::optional<int> team;      // C::TEAM
  std::optional<int> aiId;      // C::AI::TYPES
  std::optional<int> danger;    // 0 to 6
  std::optional<int> xpBase;
  std::optional<int> boost;  // C::BOOSTS::KINDS, 1 to 4
  std::optional<int> baseSlots;
  std::optional<std::array<int, 3>> specialSlots;  // C::ITEMS::KINDS; NONE marks an empty one
  int supportRange = 2;                            // cells
  int movement = 1;                                // cells a turn
  int range = 1;                                   // cells
  bool ranged = false;
  double minigameTime = 5;  // seconds
  int lethal = 60;          // percent
  int piercing = 0;         // percent
  int coverRatio = 50;      // percent
  int accuracy = 100;       // percent; 100 is neutral
  double height = 1;        // 1 for a standard figure
  double scale = 1;         // 1 for standard
  StatRange attack;
  StatRange defense;
  StatRange health;
  StatRange speed;
  std::string damageKind = std::string(C::DAMAGE::KINDS::NORMAL);
  int clearance = 1;  // cells of free space needed on a path
  // Skill ids; 0 names no skill. The five learnable skills, then the innate abilities. The
  // skill registry checks them; here a value that is no id counts as none.
  std::array<int, 5> skills{};
  int leader = 0;
  int moveAbility = 0;
  int focusAbility = 0;
  int assistAbility = 0;
  int reactiveAbility = 0;
  int defaultAbility = 0;
  std::optional<int> headAbilityId;  // the bonus the agent gives as the agency's head
};

class CharacterTemplates {
 public:
  static constexpr std::string_view kTable = "characters";
  static constexpr int kFallbackId = 0;

  // An object keyed by character id. Refused besides a misshapen row: a table without the
  // fallback row 0, and a chain of parents that loops.
  static std::variant<CharacterTemplates, DataError> load(const platform::Json& table);

  // The row of that id, or null.
  const CharacterTemplate* find(int charId) const;
  // The template of any id: its own row, else the fallback row 0; charId is the id asked.
  CharacterTemplate templateOf(int charId) const;
  std::size_t size() const { return rows_.size(); }

 private:
  explicit CharacterTemplates(std::map<int, CharacterTemplate> rows) : rows_(std::move(rows)) {}

  std::map<int, CharacterTemplate> rows_;
};

}  // namespace vostrel::data
