/*
 * Looks up a unit's items by id and refills the uses of those in open slots, where the slot number
 * is the index in the item list.
 */
#include <algorithm>

#include "battle/units/character.hpp"

namespace vostrel::battle {

bool Character::hasItem(int itemId) const {
  return std::ranges::any_of(s_.items, [itemId](const UnitItem& item) { return item.id == itemId; });
}

void Character::rechargeItems() {
  // Clamped before the cast, because a negative count would become a huge unsigned one.
  const std::size_t open = static_cast<std::size_t>(std::max(0, s_.openSlots));
  for (std::size_t slot = 0; slot < open && slot < s_.items.size(); ++slot) {
    UnitItem& item = s_.items[slot];
    if (item.id == 0 || !item.fields.is_object()) continue;
    const auto max = item.fields.find("usableMax");
    if (max != item.fields.end()) item.fields["usable"] = *max;
  }
}

}  // namespace vostrel::battle
