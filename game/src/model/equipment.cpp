/*
 * Moves items between the inventory and the agents by keeping two records in step: the item list
 * in an agent's stored base and the wearer named in the inventory entry. Equipping makes its
 * checks first, then takes a worn item off through unequipItem, then writes the base and the
 * entry; unequipping writes them in the same order.
 */
#include "model/equipment.hpp"

#include <algorithm>

#include "core/defines_core.hpp"

namespace vostrel {
namespace {

namespace KINDS = C::ITEMS::KINDS;

// A kind numbered from SPECIAL up needs a place in the template's special slots, so a new kind
// added there cannot be worn until a template names it.
bool isSpecial(int kind) { return kind >= KINDS::SPECIAL && kind != KINDS::FACILITY; }

}  // namespace

bool canWearKind(int kind, const std::optional<std::array<int, 3>>& specialSlots) {
  if (kind == KINDS::NONE || kind == KINDS::FACILITY) return false;
  if (!isSpecial(kind)) return true;
  return specialSlots && std::ranges::find(*specialSlots, kind) != specialSlots->end();
}

bool Equipment::canEquip(int charId, const ItemRecord& item) const {
  // An agent the roster cannot make counts as one without special slots: ordinary kinds still
  // answer true here, while equipItem refuses such an agent.
  const std::optional<CharacterRecord> record = roster_.makeOwned(charId);
  const auto slots = record ? record->specialSlots : std::nullopt;
  return canWearKind(item.kind, slots);
}

std::optional<ItemRecord> Equipment::findDupeEquipment(const CharacterRecord& record,
                                                       const ItemRecord& item) {
  if (item.kind == KINDS::MISC || item.kind == KINDS::DRUG || isSpecial(item.kind))
    return std::nullopt;
  const std::size_t open = static_cast<std::size_t>(std::max(0, record.openSlots));
  // Items past the open slots are not looked at: with 2 open slots and 3 items, the third is never
  // the duplicate.
  for (std::size_t i = 0; i < record.items.size() && i < open; ++i) {
    if (record.items[i].kind == item.kind) return record.items[i];
  }
  return std::nullopt;
}

bool Equipment::equipItem(const InventoryEntry& item, int charId) {
  if (item.blank()) return false;
  const std::optional<ItemRecord> record = inventory_.makeItem(item);
  std::optional<CharacterRecord> agent = roster_.makeOwned(charId);
  if (!record || !agent || !canWearKind(record->kind, agent->specialSlots)) return false;
  // An item the agent wears already gives its own slot back first.
  const bool wornHere = item.charId == charId;
  // With 3 open slots and 3 items worn, one of them this item, used is 2 and the move goes on.
  const int used = static_cast<int>(agent->items.size()) - (wornHere ? 1 : 0);
  if (used >= agent->openSlots) return false;
  if (item.charId) {
    unequipItem(item);
  } else {
    bool unwornCopy = false;
    for (const InventoryEntry& entry : inventory_.entries())
      unwornCopy = unwornCopy || (entry.id == item.id && !entry.charId);
    if (!unwornCopy) return false;
  }
  // The stored base is changed, not one rebuilt from the record, which leaves out items the
  // table does not know.
  CharacterBase base = *roster_.getCharacter(charId);
  // The base is read after unequipItem, which may have just rewritten this same agent; an earlier
  // copy would still list the item.
  base.items.push_back({item.id, charId});
  roster_.updateCharacter(base);
  inventory_.updateItem({item.id, std::nullopt}, charId);
  return true;
}

void Equipment::unequipItem(const InventoryEntry& item) {
  if (item.blank() || !item.charId) return;
  if (std::optional<CharacterRecord> holder = roster_.makeOwned(*item.charId)) {
    CharacterBase base = *roster_.getCharacter(*item.charId);
    const std::size_t open = static_cast<std::size_t>(std::max(0, holder->openSlots));
    // One copy is erased, the first within the open slots; a second of the same id stays on the
    // agent.
    for (std::size_t i = 0; i < base.items.size() && i < open; ++i) {
      if (base.items[i].id == item.id) {
        base.items.erase(base.items.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    roster_.updateCharacter(base);
  }
  // Runs even when the wearer cannot be made, so the entry never keeps a wearer the roster does
  // not know.
  inventory_.updateItem(item, std::nullopt);
}

void Equipment::unequipItemList(const std::set<int>& itemIds) {
  for (const InventoryEntry& entry : inventory_.entries()) {
    if (entry.id && itemIds.contains(*entry.id) && entry.charId) unequipItem(entry);
  }
}

}  // namespace vostrel
