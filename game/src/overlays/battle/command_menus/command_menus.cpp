/*
 * Registers one overlay factory per command menu under its variant's name. Each factory holds its
 * own copy of `uses`, so the caller's struct may go once this returns, but the kit it points to
 * must live as long as menus can be built.
 */
#include "overlays/battle/command_menus/command_menus.hpp"

#include <memory>
#include <string>

#include "overlays/battle/command_menus/assist_menu.hpp"
#include "overlays/battle/command_menus/attack_menu.hpp"
#include "overlays/battle/command_menus/focus_menu.hpp"

namespace vostrel::overlays {

void registerCommandMenus(nav::ScreenRegistry& screens, const CommandMenuUses& uses) {
  screens.add(std::string(kAttackVariant.name), nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<AttackMenu>(uses); });
  screens.add(std::string(kAssistVariant.name), nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<AssistMenu>(uses); });
  screens.add(std::string(kFocusVariant.name), nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<FocusMenu>(uses); });
}

}  // namespace vostrel::overlays
