// The skill list: one row per attack skill of the hero, locked, grey or usable, with its tip;
// and the help strip's flank line.
#include "overlays/battle/command_menus/attack_menu.hpp"

namespace vostrel::overlays {

void AttackMenuLook::tintFlankLine() {}
void AttackMenuLook::buildSkillList() {}
platform::DisplayObject* AttackMenuLook::lastUsableRow() const { return nullptr; }

}  // namespace vostrel::overlays
