/*
 * Tests whether an item may be sold or crafted, and derives its recipe, its price and the items it
 * goes into. The functions share no state, so a changed rank or discount needs a fresh call.
 */
#include "model/crafting.hpp"

#include <algorithm>

#include "core/defines_core.hpp"
#include "model/item_records.hpp"

namespace vostrel {
namespace {

namespace KINDS = C::ITEMS::KINDS;
constexpr std::int64_t kPercent = 100;

}  // namespace

// The score is tested before the agency rank, so an item failing both reports only the score.
Requirement canBuyItem(const data::ItemTemplate& item, int agencyRank) {
  const data::ShopRequirements& r = item.shopRequirements;
  if (r.score > getLocalScore()) return {false, "local score", r.score};
  if (agencyRank < r.agency) return {false, "agency rank", r.agency};
  return {};
}

Requirement canCraftItem(const data::ItemTemplate& item, int garageRank) {
  const data::ShopRequirements& r = item.shopRequirements;
  if (r.garage > garageRank) return {false, "workshop rank", r.garage};
  return {};
}

std::vector<ItemRecord> getCraftUpTree(const data::ItemTable* table,
                                       const data::ItemTemplate& item) {
  std::vector<ItemRecord> tree;
  // 0 marks an empty place in every recipe, so it is no component of anything.
  if (!table || item.id == 0) return tree;
  const bool sameKindOnly = item.kind == KINDS::NONE || item.kind == KINDS::FACILITY;
  for (const auto& [id, row] : table->rows()) {
    if (sameKindOnly && row.kind != item.kind) continue;
    if (std::ranges::find(row.base, item.id) == row.base.end()) continue;
    if (std::optional<ItemRecord> record = getItemTemplate(table, id)) tree.push_back(*record);
  }
  return tree;
}

ItemCounts recipeOf(const data::ItemTemplate& item) {
  ItemCounts counts;
  for (const int id : item.base)
    if (id != 0) ++counts[id];
  return counts;
}

std::int64_t craftPrice(std::int64_t price, int discountPercent) {
  const std::int64_t scaled = price * (kPercent - discountPercent);
  // Division truncates toward zero, so 99 is added first: 105 at 10 percent off gives 9450, then
  // 9549 / 100 = 95. A negative amount needs no 99, since truncation there already is the ceiling.
  return scaled >= 0 ? (scaled + kPercent - 1) / kPercent : -((-scaled) / kPercent);
}

}  // namespace vostrel
