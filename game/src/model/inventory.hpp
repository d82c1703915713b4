#pragma once
// The player's inventory: the record's items.inventory, a flat list of entries {id, charId}
// in which a removed item leaves a blank, so that positions stay. Item records are built
// afresh from the "items" table on every call.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/game_tables.hpp"
#include "data/item_record.hpp"
#include "model/character_base.hpp"
#include "model/player_record.hpp"
#include "model/held_weather.hpp"
#include "platform/json.hpp"

namespace vostrel {

struct InventoryUses {
  PlayerRecord& player;
  data::GameTables& tables;
  WeatherSource weather{};  // none: no weather holds
};

// Item counts by id.
using ItemCounts = std::map<int, int>;

struct ItemCount {
  int count = 0;
  int equipped = 0;
  bool operator==(const ItemCount&) const = default;
};

class Inventory {
 public:
  explicit Inventory(InventoryUses uses) : uses_(std::move(uses)) {}

  std::vector<InventoryEntry> entries() const;
  std::optional<ItemRecord> getItemTemplate(int itemId) const;
  std::optional<ItemRecord> makeItem(const InventoryEntry& entry) const;
  // The records of the inventory in list order (blanks and unknown ids left out), or of the
  // entries of one id.
  std::vector<ItemRecord> getItems(std::optional<int> itemId = std::nullopt) const;
  // Appends a copy of the item (a full record, a server item: its id and holder are what is
  // read back).
  void addItem(const platform::Json& item);
  void addItem(const InventoryEntry& item) { addItem(item.toJson()); }
  // Blanks the first entry of that id and holder; false when there is none.
  bool removeItem(const InventoryEntry& item);
  // Gives the first entry of that id and holder the new holder (none: unworn).
  bool updateItem(const InventoryEntry& item, std::optional<int> newCharId);

  // Storage units in use; an id the table lacks counts 0.
  int getShedSlotsUsed() const;
  bool isInventoryFull(int capacity) const { return getShedSlotsUsed() > capacity; }

  // Copies owned and worn. Weather conditions (-1 to -999) count 1 while they hold, badges
  // (-1000 and below) always.
  ItemCount getItemCount(int itemId) const;
  bool hasItems(const std::vector<int>& itemIds) const;
  // Removes that many copies of each id, worn or not, in inventory order. Asked for more copies
  // than there are, it removes nothing and answers false.
  bool removeItemList(const ItemCounts& counts);

  static std::vector<InventoryEntry> simplifyItemData(const std::vector<ItemRecord>& items);
  // Leaves out what crafting requires without consuming: ids below 1 and facilities.
  ItemCounts filterNonconsumableItems(ItemCounts counts) const;

 private:
  void editInventory(const std::function<void(platform::Json&)>& change);

  InventoryUses uses_;
};

// The record's inventory list, or null when it has none.
const platform::Json* inventoryOf(const platform::Json& player);

}  // namespace vostrel
