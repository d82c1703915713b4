/*
 * Two chains of rules, each ending at its first match, serve the item rows. actionLabel gives a
 * row its text, colour and touchability by mode; equipStep tells what a touch in equip mode
 * starts. Both work from their arguments alone, so the same item, hero and dupe give the same
 * answer.
 */
#include "overlays/shed/shed_actions.hpp"

#include "core/colors.hpp"
#include "model/equipment.hpp"

namespace vostrel::overlays {
namespace {

bool wornBy(const ItemRecord& item, const CharacterRecord& hero) {
  return item.charId && *item.charId == hero.charId;
}

ActionLabel sellLabel(const ItemRecord& item) {
  if (item.charId) return {kLabelWornSell, colors::red};
  // The only rule that makes a row untouchable; it is reached by unworn items alone.
  if (item.price == 0) return {kLabelCantSell, colors::red, false};
  return {kLabelSell, colors::white};
}

ActionLabel equipLabel(const ItemRecord& item, const CharacterRecord& hero,
                       const std::optional<ItemRecord>& dupe) {
  if (wornBy(item, hero)) return {kLabelEquipped, colors::grey};
  // Another hero's item, since the hero's own has returned above.
  if (item.charId) return {dupe ? kLabelWornDupe : kLabelInUse, colors::red};
  if (!canWearKind(item.kind, hero.specialSlots)) return {kLabelCantEquip, colors::red};
  if (dupe) return {kLabelDupe, colors::red};
  return {kLabelEquip, colors::white};
}

}  // namespace

ActionLabel actionLabel(ShedMode mode, const ItemRecord& item, const CharacterRecord* hero,
                        const std::optional<ItemRecord>& dupe) {
  switch (mode) {
    case ShedMode::Sell:
      return sellLabel(item);
    case ShedMode::Equip:
      if (hero) return equipLabel(item, *hero, dupe);
      break;
    case ShedMode::View:
      break;
  }
  // Also reached in equip mode without a hero, where no equip rule can be tested.
  if (item.charId) return {kLabelEquipped, colors::white};
  return {};
}

EquipStep equipStep(const ItemRecord& item, const CharacterRecord& hero,
                    const std::optional<ItemRecord>& dupe, bool slotHoldsItem) {
  if (!canWearKind(item.kind, hero.specialSlots)) return EquipStep::CantEquip;
  if (wornBy(item, hero)) return EquipStep::TakeOff;
  if (item.charId) return EquipStep::OtherWearer;
  if (slotHoldsItem) return EquipStep::SlotInUse;
  if (dupe) return EquipStep::KindInUse;
  return EquipStep::Equip;
}

}  // namespace vostrel::overlays
