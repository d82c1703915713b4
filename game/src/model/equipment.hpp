#pragma once
// Who may wear what, and moving items between the inventory and the agents. An agent has
// `openSlots` places (bought slots plus the template's base slots); one item per body kind
// (head to feet) by the screens' swap, while misc items, drugs and special kinds may repeat.
// Special kinds (guns and up, facilities apart) go only on agents whose template names them.
#include <optional>
#include <set>

#include "data/character_record.hpp"
#include "data/item_record.hpp"
#include "model/inventory.hpp"
#include "model/roster.hpp"

namespace vostrel {

// The kind rule alone, for a template's special slots.
bool canWearKind(int kind, const std::optional<std::array<int, 3>>& specialSlots);

class Equipment {
 public:
  Equipment(Roster& roster, Inventory& inventory) : roster_(roster), inventory_(inventory) {}

  bool canEquip(int charId, const ItemRecord& item) const;
  // The worn item of the same body kind; nothing for misc items, drugs and special kinds.
  static std::optional<ItemRecord> findDupeEquipment(const CharacterRecord& record,
                                                     const ItemRecord& item);
  // Puts the item on the agent, off its wearer first. Nothing moves and the answer is false
  // when the agent cannot wear the kind or has no free slot, or the player owns no unworn
  // copy to give it.
  bool equipItem(const InventoryEntry& item, int charId);
  // Takes the item off its wearer; an unworn item is left alone.
  void unequipItem(const InventoryEntry& item);
  // Takes every worn copy of each id off.
  void unequipItemList(const std::set<int>& itemIds);

 private:
  Roster& roster_;
  Inventory& inventory_;
};

}  // namespace vostrel
