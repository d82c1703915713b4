#pragma once
// How the roster orders its heroes: the eight keys in the order the sort row steps through
// them, each hero's sort record (the level-based figures, without item bonuses, negated so that
// ascending order puts the highest first), and the order of two records: by the key, then by
// full name. Outside the picker for an item every hero sorts alike; picking a wearer, those
// who can wear the item lead and the rest follow by name alone.
#include <optional>
#include <string>
#include <vector>

#include "data/character_record.hpp"
#include "overlays/frame/sorted_list.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

inline const std::vector<std::string> kRosterSortKeys{"level",  "name",    "skill",  "boost",
                                                      "attack", "defense", "health", "speed"};
inline constexpr const char* kRosterSortSetting = "rosterSortOrder";
inline constexpr const char* kRosterDefaultSort = "level";
// The skill value of a hero without any skill level: above every negated level, so last.
inline constexpr double kNoSkillSortValue = -0.1;

// Whether a hero may be picked, as the picker marks it.
enum class Availability { Available = 0, CannotSelect = 1, Change = 2 };

// CannotSelect when the id is a key of `exclude`, else Change when it is a key of `swaps`,
// else Available. Sets that are not objects hold nothing.
Availability availabilityOf(int charId, const platform::Json& exclude, const platform::Json& swaps);

// The record the roster sorts a hero's row by: id, name, level, boost, skill, attack,
// defense, health, speed and mark; with `canWear` given (picking a wearer), wears as well.
platform::Json rosterSortRecord(const CharacterRecord& hero, Availability mark,
                                std::optional<bool> canWear = std::nullopt);

// The order of two sort records under a key, ties by full name. With wearers first, a record
// whose `wears` is true comes before one whose is false, and two that cannot wear go by name.
SortCompare rosterOrder(bool wearersFirst);

}  // namespace vostrel::overlays
