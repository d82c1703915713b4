/*
 * Supplies what a sorted list needs to order heroes: the picker's mark, a record of comparable
 * values for each hero, and the comparison itself. The comparison looks up record fields by the
 * sort key, so the names written into the record must match the keys. It only sorts upwards;
 * highest first comes from the negated values in the record.
 */
#include "overlays/roster/roster_sort.hpp"

#include <compare>
#include <string>

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kNameField = "name";
constexpr const char* kWearsField = "wears";

bool holdsId(const Json& set, int charId) {
  return set.is_object() && set.contains(std::to_string(charId));
}

// A missing field cannot be compared.
std::partial_ordering field(const Json& a, const Json& b, const std::string& name) {
  if (!a.is_object() || !b.is_object() || !a.contains(name) || !b.contains(name)) {
    return std::partial_ordering::unordered;
  }
  return compareSortValues(a[name], b[name]);
}

}  // namespace

// `exclude` is tested first, so an id found in both sets cannot be selected.
Availability availabilityOf(int charId, const Json& exclude, const Json& swaps) {
  if (holdsId(exclude, charId)) return Availability::CannotSelect;
  if (holdsId(swaps, charId)) return Availability::Change;
  return Availability::Available;
}

Json rosterSortRecord(const CharacterRecord& hero, Availability mark, std::optional<bool> canWear) {
  Json record{{"id", hero.charId},
              {kNameField, hero.fullName},
              {"level", -hero.level},
              {"boost", hero.boost.value_or(0)},
              {"skill", hero.skillLevel == 0 ? kNoSkillSortValue : -hero.skillLevel},
              {"attack", -hero.attack},
              {"defense", -hero.defense},
              {"health", -hero.health},
              {"speed", -hero.speed},
              {"mark", static_cast<int>(mark)}};
  if (canWear) record[kWearsField] = *canWear;
  return record;
}

SortCompare rosterOrder(bool wearersFirst) {
  return [wearersFirst](const Json& a, const Json& b, const std::string& key) {
    if (wearersFirst) {
      // A record without the field counts as one that cannot wear the item.
      const bool aWears = a.is_object() && a.value(kWearsField, false);
      const bool bWears = b.is_object() && b.value(kWearsField, false);
      if (aWears != bWears) return aWears ? std::partial_ordering::less
                                          : std::partial_ordering::greater;
      if (!aWears) return field(a, b, kNameField);
    }
    const std::partial_ordering byKey = field(a, b, key);
    // An unordered result also differs from 0, so a missing field is returned as unordered and
    // does not fall through to the names.
    if (byKey != 0) return byKey;
    return field(a, b, kNameField);
  };
}

}  // namespace vostrel::overlays
