#pragma once
// Which requests a touch on an open slot sends when the sheet was opened to put an item on the
// hero: the first of six cases that applies decides, from who wears the item now, whether the
// hero already wears one of its kind, and whether the touched slot holds an item. Pure, so the
// choice can be read as a table.
#include <optional>

#include "data/item_record.hpp"
#include "model/character_base.hpp"

namespace vostrel::overlays {

enum class EquipCase {
  TakeOffOwn = 1,       // the hero wears it already: off, and nothing goes on
  SwapKindFromOther,    // another hero wears it, the hero wears one of its kind: that off, it on
  TakeFromOther,        // another hero wears it, none of its kind here: it on
  SwapKind,             // it lies free, the hero wears one of its kind: that off, it on
  SwapSlot,             // it lies free, the touched slot holds an item: that off, it on
  PutOn,                // it lies free into an empty slot: it on
};

struct EquipPlan {
  EquipCase which = EquipCase::PutOn;
  // What the first request takes off, with its wearer; none when the equip goes out alone.
  std::optional<InventoryEntry> takeOff;
  bool equip = true;  // "equipItem" follows (after the take-off has succeeded)
};

// `item` is the one being equipped (its charId its present wearer), `heroId` the sheet's hero,
// `sameKind` what the hero wears of the item's kind, `inSlot` the touched slot's item.
EquipPlan planEquip(const ItemRecord& item, int heroId, const std::optional<ItemRecord>& sameKind,
                    const std::optional<ItemRecord>& inSlot);

}  // namespace vostrel::overlays
