// The status blocks a finger on a portrait opens, one at a time for both portraits.
#include "overlays/battle/command_menus/attack_menu.hpp"

namespace vostrel::overlays {

void AttackMenuLook::attachStatusBlocks() {}

}  // namespace vostrel::overlays
