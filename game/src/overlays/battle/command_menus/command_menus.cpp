// Skeleton: the menus are being built.
#include "overlays/battle/command_menus/command_menus.hpp"

namespace vostrel::overlays {

void registerCommandMenus(nav::ScreenRegistry&, const CommandMenuUses&) {}

}  // namespace vostrel::overlays
