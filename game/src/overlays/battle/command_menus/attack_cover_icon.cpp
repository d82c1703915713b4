// The cover icon: the target's cover ratio as a beating shield and its figure.
#include "overlays/battle/command_menus/attack_menu.hpp"

namespace vostrel::overlays {

void AttackMenuLook::buildCoverIcon() {}

platform::DisplayObject* AttackMenuLook::coverIcon() const { return nullptr; }

}  // namespace vostrel::overlays
