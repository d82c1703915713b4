#pragma once
// The hero's command menus, "missionMenuAttack", "missionMenuAssist" and "missionMenuFocus",
// registered by name.
#include "nav/screen_registry.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"

namespace vostrel::overlays {

void registerCommandMenus(nav::ScreenRegistry& screens, const CommandMenuUses& uses);

}  // namespace vostrel::overlays
