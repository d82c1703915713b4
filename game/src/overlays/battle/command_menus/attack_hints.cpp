// The attack menu's opening: the hint arrows, the interactions hint and the boss chain.
#include "overlays/battle/command_menus/attack_menu.hpp"

namespace vostrel::overlays {

void AttackTutorials::opening() {}

}  // namespace vostrel::overlays
