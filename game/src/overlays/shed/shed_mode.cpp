/*
 * Maps the opener's action to a mode; missing, malformed or unknown input gives View, so selling
 * or equipping needs an exact match.
 */
#include "overlays/shed/shed_mode.hpp"

namespace vostrel::overlays {

ShedMode shedModeOf(const platform::Json& params) {
  if (!params.is_object()) return ShedMode::View;
  const auto action = params.find("action");
  if (action == params.end()) return ShedMode::View;
  if (*action == kShedSellAction) return ShedMode::Sell;
  if (*action == kShedEquipAction) return ShedMode::Equip;
  return ShedMode::View;
}

}  // namespace vostrel::overlays
