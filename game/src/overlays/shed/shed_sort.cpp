/*
 * Turns items into JSON sort records and orders those records. The comparator sees nothing but the
 * records, so whatever it sorts by must first be written by shedSortRecord. It goes from field to
 * field and stops at the first that does not compare equal.
 */
#include "overlays/shed/shed_sort.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr int kUnworn = -1;
constexpr const char* kGroupField = "heroGroup";  // 1 for the equip mode hero's own items
constexpr const char* kWearerField = "wearer";    // absent outside equip mode
constexpr const char* kIdField = "id";

std::partial_ordering compareField(const Json& a, const Json& b, const char* field) {
  const auto x = a.find(field);
  const auto y = b.find(field);
  // Unordered is not equal to 0, so the comparator returns it at once.
  if (x == a.end() || y == b.end()) return std::partial_ordering::unordered;
  return compareSortValues(*x, *y);
}

}  // namespace

std::vector<std::string> shedSortKeys() { return {kShedSortKeys.begin(), kShedSortKeys.end()}; }

Json shedSortRecord(const ItemRecord& item, std::optional<int> heroId) {
  // heroId is tested before the group comparison because two empty optionals are equal: without
  // it, unworn items would get group 1 outside equip mode.
  Json record{{"kind", item.kind},
              {"name", item.name},
              {"rarity", -item.rarity},
              {"size", -item.size},
              {"price", -item.price},
              {"attack", -item.attack},
              {"defense", -item.defense},
              {"speed", -item.speed},
              {"health", -item.health},
              {kIdField, item.id},
              {kGroupField, heroId && item.charId == heroId ? 1 : 0}};
  if (heroId) record[kWearerField] = item.charId.value_or(kUnworn);
  return record;
}

SortCompare shedSortCompare() {
  return [](const Json& a, const Json& b, const std::string& key) -> std::partial_ordering {
    for (const char* field : {kGroupField, kWearerField}) {
      // Without this skip, records lacking a wearer would end as unordered before the key is
      // reached.
      if (!a.contains(field) && !b.contains(field)) continue;
      if (const auto order = compareField(a, b, field); order != 0) return order;
    }
    if (const auto order = compareField(a, b, key.c_str()); order != 0) return order;
    return compareField(a, b, kIdField);
  };
}

}  // namespace vostrel::overlays
