/*
 * Supplies the list's keys, the record made for each row and the comparison between two records.
 * The order lives in the records: fields that should run from large to small are negated there, so
 * the comparison can treat every key alike and fall back on id and wearer.
 */
#include "overlays/workshop/workshop_sort.hpp"

#include "core/defines_core.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

namespace KINDS = C::ITEMS::KINDS;
constexpr int kUnworn = 0;
constexpr const char* kIdField = "id";
constexpr const char* kWearerField = "wearer";

std::partial_ordering compareField(const Json& a, const Json& b, const char* field) {
  const auto x = a.find(field);
  const auto y = b.find(field);
  if (x == a.end() || y == b.end()) return std::partial_ordering::unordered;
  return compareSortValues(*x, *y);
}

}  // namespace

std::vector<std::string> workshopSortKeys() {
  return {kWorkshopSortKeys.begin(), kWorkshopSortKeys.end()};
}

// With negation a rarity of 5 becomes -5 and sorts ahead of 3, which becomes -3.
Json workshopSortRecord(const ItemRecord& item, std::size_t targets) {
  return Json{{"material", item.kind == KINDS::NONE ? 0 : 1},
              {"facility", item.kind == KINDS::FACILITY ? 0 : 1},
              {"kind", item.kind},
              {"name", item.name},
              {"rarity", -item.rarity},
              {"size", -item.size},
              {"price", -item.price},
              {"craft", targets},
              {kIdField, item.id},
              {kWearerField, item.charId.value_or(kUnworn)}};
}

SortCompare workshopSortCompare() {
  return [](const Json& a, const Json& b, const std::string& key) -> std::partial_ordering {
    // An unordered result also differs from 0, so a record lacking the key ends the comparison
    // here and the ties below are not tried.
    if (const auto order = compareField(a, b, key.c_str()); order != 0) return order;
    if (const auto order = compareField(a, b, kIdField); order != 0) return order;
    // The higher wearer first.
    return compareField(b, a, kWearerField);
  };
}

}  // namespace vostrel::overlays
