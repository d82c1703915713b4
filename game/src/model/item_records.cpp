/*
 * Builds a fresh ItemRecord from a table row with its localized texts, and adds up what a
 * character's unused items give. makeItem builds on getItemTemplate and adds the holder;
 * applyItemBonuses stores the sum that itemBonusesOf returns.
 */
#include "model/item_records.hpp"

#include <string>

#include "core/defines_core.hpp"
#include "core/i18n.hpp"

namespace vostrel {
namespace {

// The per-agent kinds have no name.
std::string slotTextOf(int kind) {
  for (const auto& entry : C::ITEMS::KINDS::kText)
    if (entry.key == kind) return L(entry.value);
  return "";
}

}  // namespace

std::optional<ItemRecord> getItemTemplate(const data::ItemTable* items, int itemId) {
  const data::ItemTemplate* row = items ? items->find(itemId) : nullptr;
  if (!row) return std::nullopt;
  ItemRecord record;
  // Assigns through the ItemTemplate base, which copies the whole row without naming its columns.
  static_cast<data::ItemTemplate&>(record) = *row;
  record.id = itemId;
  const std::string id = std::to_string(itemId);
  record.name = L("ItemName:" + id);
  record.description = L("ItemDescription:" + id);
  record.rarityText = L(C::ITEMS::RARITY::TEXT(row->rarity));
  record.rarityColor = L(C::ITEMS::RARITY::COLOR(row->rarity));
  record.slotText = slotTextOf(row->kind);
  record.usable = row->usableMax;
  return record;
}

std::optional<ItemRecord> makeItem(const data::ItemTable* items, const InventoryEntry& entry) {
  // Tested first because the id is dereferenced below.
  if (entry.blank()) return std::nullopt;
  std::optional<ItemRecord> record = getItemTemplate(items, *entry.id);
  if (record) record->charId = entry.charId;
  return record;
}

ItemBonuses itemBonusesOf(const CharacterRecord& record) {
  ItemBonuses b;
  for (const ItemRecord& item : record.items) {
    if (item.used) continue;
    b.movementBonus += item.movement;
    b.attackBonus += item.attack;
    b.defenseBonus += item.defense;
    b.speedBonus += item.speed;
    b.healthBonus += item.health;
    b.supportRangeBonus += item.supportRange;
    b.minigameTimeBonus += item.minigameTime;
    b.lethalBonus += item.lethalBonus;
    b.piercingBonus += item.piercingBonus;
    b.accuracyBonus += item.accuracyBonus;
    b.coverRatioBonus += item.coverRatioBonus;
    if (record.ranged) b.rangeBonus += item.range;
    // Kinds are appended without merging, so items with {3, 0} and {3} give {3, 3}.
    for (const int kind : item.boostBonuses)
      if (kind != 0) b.boostBonuses.push_back(kind);
    for (const int kind : item.boostPenalties)
      if (kind != 0) b.boostPenalties.push_back(kind);
  }
  return b;
}

// The sum starts from a new ItemBonuses and replaces the old one, so repeated calls do not add the
// items twice. Call it again after an item is used, unused, added or removed.
void applyItemBonuses(CharacterRecord& record) { record.bonuses = itemBonusesOf(record); }

}  // namespace vostrel
