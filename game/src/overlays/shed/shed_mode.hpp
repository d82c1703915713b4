#pragma once
// The Shed's three modes, chosen once by the opener's `action`: the inventory to look at and
// hand to a hero picked in the Training Room, the inventory to sell from, or the inventory to
// put on one given hero.
#include <string>

#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr const char* kShedName = "agencyShed";
inline constexpr const char* kShedSellAction = "sell";
inline constexpr const char* kShedEquipAction = "equip";

enum class ShedMode {
  View,   // no action, "view", "upgrade" or anything else
  Sell,   // "sell"
  Equip,  // "equip"
};

ShedMode shedModeOf(const platform::Json& params);

}  // namespace vostrel::overlays
