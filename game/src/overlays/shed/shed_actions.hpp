#pragma once
// What an item row of The Shed says at its right end and what a touch on it starts, by mode.
// H is the hero of the equip mode, D the item of the touched item's kind that H already wears
// (none for misc items, drugs and the special kinds). Pure: the caller looks H and D up once
// per build.
#include <cstdint>
#include <optional>
#include <string>

#include "data/character_record.hpp"
#include "data/item_record.hpp"
#include "overlays/shed/shed_mode.hpp"

namespace vostrel::overlays {

inline constexpr const char* kLabelEquipped = "\nequipped";
inline constexpr const char* kLabelWornSell = "\nsell";
inline constexpr const char* kLabelCantSell = "can't\nsell";
inline constexpr const char* kLabelSell = "sell";
inline constexpr const char* kLabelWornDupe = "\nslot used";
inline constexpr const char* kLabelInUse = "\nin use";
inline constexpr const char* kLabelCantEquip = "can't\nequip";
inline constexpr const char* kLabelDupe = "slot used";
inline constexpr const char* kLabelEquip = "equip";

struct ActionLabel {
  std::string text;           // a text key; empty: no label
  std::uint32_t colour = 0;   // a palette value
  bool touchable = true;      // false: touches on the row do nothing

  bool operator==(const ActionLabel&) const = default;
};

// The label of `item` in `mode`; the first matching rule of the mode applies. `hero` and
// `dupe` count in equip mode only.
ActionLabel actionLabel(ShedMode mode, const ItemRecord& item, const CharacterRecord* hero,
                        const std::optional<ItemRecord>& dupe);

// What a touch in equip mode does first.
enum class EquipStep {
  CantEquip,    // the alert "Can't equip this kind of item"
  TakeOff,      // H wears it: offer to take it off
  OtherWearer,  // another hero wears it: confirm, then swap D or equip at once
  SlotInUse,    // the touched slot holds an item: offer to swap it
  KindInUse,    // H wears D: offer to swap D
  Equip,        // equip at once
};

EquipStep equipStep(const ItemRecord& item, const CharacterRecord& hero,
                    const std::optional<ItemRecord>& dupe, bool slotHoldsItem);

}  // namespace vostrel::overlays
