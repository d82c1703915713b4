// The blade preview: one icon per blade of the mini-game, the broken ones first.
#include "overlays/battle/command_menus/attack_menu.hpp"
#include "overlays/battle/unit_shields.hpp"

namespace vostrel::overlays {

void AttackMenuLook::buildBladePreview() {
  fillShieldList(menu_.target());
  bladeCount_ = static_cast<int>(bladesOf(menu_.target(), menu_.random()).size());
}

}  // namespace vostrel::overlays
