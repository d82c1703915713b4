// The attack's accept step: the first attacks' tutorials, the forced board-damage check and
// the hand-off to the mini-game.
#include "overlays/battle/command_menus/attack_menu.hpp"

namespace vostrel::overlays {

void AttackTutorials::accept() { menu_.handToMinigame(false); }

}  // namespace vostrel::overlays
