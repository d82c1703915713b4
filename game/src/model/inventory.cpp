/*
 * Reads and edits the item list kept in the player record under items.inventory, and answers
 * counts, sizes and checks from it. Reads parse the JSON list afresh, and full item records are
 * made with the item tables. Changes go through editInventory, which hands the array to a change
 * function inside the player's edit call. A removed entry is overwritten with an empty object and
 * not erased, so the others keep their index.
 */
#include "model/inventory.hpp"

#include "core/defines_core.hpp"
#include "model/item_records.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr int kFirstBadge = -1000;  // ids at or below are badges; above, up to -1, weather

}  // namespace

const Json* inventoryOf(const Json& player) {
  if (!player.is_object()) return nullptr;
  const auto items = player.find("items");
  if (items == player.end() || !items->is_object()) return nullptr;
  const auto inventory = items->find("inventory");
  return inventory == items->end() || !inventory->is_array() ? nullptr : &*inventory;
}

std::vector<InventoryEntry> Inventory::entries() const {
  std::vector<InventoryEntry> list;
  if (const Json* inventory = inventoryOf(uses_.player.player())) {
    // Blank entries are kept too, so index i here is index i in the stored array; removeItemList
    // depends on that.
    for (const Json& entry : *inventory) list.push_back(InventoryEntry::fromJson(entry));
  }
  return list;
}

std::optional<ItemRecord> Inventory::getItemTemplate(int itemId) const {
  return vostrel::getItemTemplate(uses_.tables.items(), itemId);
}

std::optional<ItemRecord> Inventory::makeItem(const InventoryEntry& entry) const {
  return vostrel::makeItem(uses_.tables.items(), entry);
}

std::vector<ItemRecord> Inventory::getItems(std::optional<int> itemId) const {
  std::vector<ItemRecord> items;
  for (const InventoryEntry& entry : entries()) {
    if (itemId && entry.id != itemId) continue;
    // Entries no item can be made from are left out, so they add nothing to the shed slots used
    // either.
    if (std::optional<ItemRecord> item = makeItem(entry)) items.push_back(std::move(*item));
  }
  return items;
}

void Inventory::editInventory(const std::function<void(Json&)>& change) {
  uses_.player.edit([&](Json& player) {
    Json& items = player["items"];
    // A missing or wrongly typed container is replaced by an empty one, so change can count on an
    // array, even in a new player record.
    if (!items.is_object()) items = Json::object();
    Json& inventory = items["inventory"];
    if (!inventory.is_array()) inventory = Json::array();
    change(inventory);
  });
}

void Inventory::addItem(const Json& item) {
  editInventory([&](Json& inventory) { inventory.push_back(item); });
}

bool Inventory::removeItem(const InventoryEntry& item) {
  bool removed = false;
  editInventory([&](Json& inventory) {
    for (Json& entry : inventory) {
      // Only the first entry equal to item goes. A blank item is refused, because it could match a
      // slot emptied earlier.
      if (InventoryEntry::fromJson(entry) == item && !item.blank()) {
        entry = Json::object();
        removed = true;
        return;
      }
    }
  });
  return removed;
}

bool Inventory::updateItem(const InventoryEntry& item, std::optional<int> newCharId) {
  bool updated = false;
  editInventory([&](Json& inventory) {
    for (Json& entry : inventory) {
      if (InventoryEntry::fromJson(entry) == item && !item.blank()) {
        entry = InventoryEntry{item.id, newCharId}.toJson();
        updated = true;
        return;
      }
    }
  });
  return updated;
}

int Inventory::getShedSlotsUsed() const {
  int used = 0;
  for (const ItemRecord& item : getItems()) used += item.size;
  return used;
}

ItemCount Inventory::getItemCount(int itemId) const {
  ItemCount count;
  for (const InventoryEntry& entry : entries()) {
    if (entry.id != itemId) continue;
    ++count.count;
    if (entry.charId) ++count.equipped;
  }
  if (itemId < 0 && itemId > kFirstBadge) {
    // Item -12 counts as owned while the reading holds rule 12. Without a weather source the
    // reading is empty and no rule holds.
    const HeldWeather now = uses_.weather ? uses_.weather() : HeldWeather{};
    if (now.holds(-itemId)) count.count = 1;
  } else if (itemId <= kFirstBadge) {
    count.count = 1;
  }
  return count;
}

bool Inventory::hasItems(const std::vector<int>& itemIds) const {
  // Each id is checked by itself, so naming one twice still asks for just one. An empty list
  // passes.
  for (const int id : itemIds)
    if (getItemCount(id).count < 1) return false;
  return true;
}

bool Inventory::removeItemList(const ItemCounts& counts) {
  const std::vector<InventoryEntry> list = entries();
  // Indices are collected before anything is edited, so a shortage changes nothing: asked for 3
  // with 2 there, the call returns false and both stay.
  std::vector<std::size_t> doomed;
  for (const auto& [id, count] : counts) {
    int left = count;
    for (std::size_t i = 0; i < list.size() && left > 0; ++i) {
      if (list[i].id == id && makeItem(list[i])) {
        doomed.push_back(i);
        --left;
      }
    }
    if (left > 0) return false;
  }
  editInventory([&](Json& inventory) {
    for (const std::size_t i : doomed) inventory[i] = Json::object();
  });
  return true;
}

std::vector<InventoryEntry> Inventory::simplifyItemData(const std::vector<ItemRecord>& items) {
  std::vector<InventoryEntry> simple;
  for (const ItemRecord& item : items) simple.push_back({item.id, item.charId});
  return simple;
}

ItemCounts Inventory::filterNonconsumableItems(ItemCounts counts) const {
  const data::ItemTable* table = uses_.tables.items();
  std::erase_if(counts, [table](const auto& entry) {
    // Weather and badge ids are negative and count by rule, not by a stored entry, so there is
    // nothing to consume.
    if (entry.first < 1) return true;
    const data::ItemTemplate* row = table ? table->find(entry.first) : nullptr;
    // An id without a row, or with no table loaded, stays in the counts.
    return row && row->kind == C::ITEMS::KINDS::FACILITY;
  });
  return counts;
}

}  // namespace vostrel
