#pragma once
// Item records built from inventory entries and the "items" table, and the bonuses equipped
// items give an agent. Nothing is cached: a record is made on every call.
#include <optional>

#include "data/character_record.hpp"
#include "data/item_record.hpp"
#include "data/item_table.hpp"
#include "model/character_base.hpp"

namespace vostrel {

// The record of that id without a holder; nothing for an id the table lacks (or no table).
std::optional<ItemRecord> getItemTemplate(const data::ItemTable* items, int itemId);
// The record of an entry with its holder; nothing for a blank or an unknown id.
std::optional<ItemRecord> makeItem(const data::ItemTable* items, const InventoryEntry& entry);

// The bonuses of the record's items that are not used; an item's range counts only for a
// ranged agent. Boost kinds are listed in item order, the zeros left out.
ItemBonuses itemBonusesOf(const CharacterRecord& record);
void applyItemBonuses(CharacterRecord& record);

// A used item (a consumable spent in battle) gives no bonuses until it is marked unused.
inline void useItem(ItemRecord& item) { item.used = true; }
inline void unUseItem(ItemRecord& item) { item.used = false; }

}  // namespace vostrel
