// The combo-boost panel and the combo counters arriving one every 150 ms.
#include "overlays/battle/command_menus/attack_menu.hpp"

namespace vostrel::overlays {

void AttackMenuLook::buildComboPanel() { updateCombo(); }
void AttackMenuLook::updateCombo() {}
void AttackMenuLook::startComboCounters() { totalCount_ = menu_.target().comboCount(); }

}  // namespace vostrel::overlays
