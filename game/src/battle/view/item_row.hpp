#pragma once
// The row of a unit's open item slots in the focus menu: a frame per slot, the item's picture
// and its use count; empty slots show the empty frame. A touch ending on a slot reaches the
// caller with that slot.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_id.hpp"
#include "assets/asset_manager.hpp"
#include "platform/display/group.hpp"

namespace vostrel::battle {

struct SlotItem {
  int itemId = 0;
  int rarity = 0;
  assets::AssetId image{};
  int usable = 0, usableMax = 0;  // a negative maximum never runs out
};

enum class SlotTint { Normal, Red, Grey };

struct SlotLook {
  std::string label;
  SlotTint tint = SlotTint::Normal;
  friend bool operator==(const SlotLook&, const SlotLook&) = default;
};

// Used up: red; without uses at all: grey and unlabelled; endless: " ∞".
SlotLook slotLook(int usable, int usableMax);
// Slots 90 px apart, centred on the row (three at -87.5, 2.5 and 92.5).
double slotX(int slot, int openSlots);

struct SlotView {
  platform::DisplayObject* view = nullptr;
  int itemId = 0;  // 0 for an empty slot
  int slot = 0;    // from 1
  bool filled = false;
};

// `items` by slot from 1 (index 0 is slot 1); slots past its end are empty.
std::vector<SlotView> renderItemList(assets::AssetManager& assets, platform::Group& row,
                                     const std::vector<std::optional<SlotItem>>& items,
                                     int openSlots, std::function<void(const SlotView&)> touch);

}  // namespace vostrel::battle
