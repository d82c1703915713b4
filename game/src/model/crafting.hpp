#pragma once
// What shops and the workshop ask before they sell or craft, and the crafting tree: an item's
// recipe is its `base`, up to 5 component ids (a repeated id needs that many, 0 none).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/item_record.hpp"
#include "data/item_table.hpp"
#include "model/inventory.hpp"

namespace vostrel {

// Met, or the requirement that is not: its name for the screens ("agency rank") and the value
// asked.
struct Requirement {
  bool met = true;
  std::string reason;
  int required = 0;
  bool operator==(const Requirement&) const = default;
};

// The local score of a place; every place scores 1 for now.
inline int getLocalScore() { return 1; }

Requirement canBuyItem(const data::ItemTemplate& item, int agencyRank);
Requirement canCraftItem(const data::ItemTemplate& item, int garageRank);

// The table's entries whose recipe names the item: for a material only materials, for a
// facility only facilities. In id order, which carries no meaning.
std::vector<ItemRecord> getCraftUpTree(const data::ItemTable* table, const data::ItemTemplate& item);

// The recipe's components by id and count, 0s left out.
ItemCounts recipeOf(const data::ItemTemplate& item);

// The workshop's price of a craft: ceil(price x (100 - discount) / 100).
std::int64_t craftPrice(std::int64_t price, int discountPercent);

}  // namespace vostrel
