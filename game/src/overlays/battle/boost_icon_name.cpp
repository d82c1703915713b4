/*
 * Joins prefix, kind name and suffix, so kind 1 in white gives "boost-attack-white".
 */
#include "overlays/battle/boost_icon_name.hpp"

#include "core/defines_core.hpp"

namespace vostrel::overlays {

std::string boostIconName(int kind, bool white) {
  return "boost-" + std::string(C::BOOSTS::NAMES(kind)) + (white ? "-white" : "");
}

}  // namespace vostrel::overlays
