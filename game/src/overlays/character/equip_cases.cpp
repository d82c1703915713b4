#include "overlays/character/equip_cases.hpp"

namespace vostrel::overlays {
namespace {

// The hero's own items come off the hero, whatever wearer their record names.
InventoryEntry wornBy(const ItemRecord& item, int heroId) { return {item.id, heroId}; }

}  // namespace

EquipPlan planEquip(const ItemRecord& item, int heroId, const std::optional<ItemRecord>& sameKind,
                    const std::optional<ItemRecord>& inSlot) {
  if (item.charId == heroId) return {EquipCase::TakeOffOwn, wornBy(item, heroId), false};
  if (item.charId) {
    if (sameKind) return {EquipCase::SwapKindFromOther, wornBy(*sameKind, heroId), true};
    // Frees no slot: with every open slot taken the equip is refused and nothing moves.
    return {EquipCase::TakeFromOther, std::nullopt, true};
  }
  if (sameKind) return {EquipCase::SwapKind, wornBy(*sameKind, heroId), true};
  if (inSlot) return {EquipCase::SwapSlot, wornBy(*inSlot, heroId), true};
  return {EquipCase::PutOn, std::nullopt, true};
}

}  // namespace vostrel::overlays
