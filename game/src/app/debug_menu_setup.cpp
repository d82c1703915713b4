/*
 * Picks one of two builds of the debug menu at compile time, by VOSTREL_RELEASE. In developer
 * builds the menu reaches the switch record through two callbacks, and the registration hands that
 * same menu object to its overlay.
 */
#include "app/debug_menu_setup.hpp"

#include <utility>

#include "core/config.hpp"

#if !VOSTREL_RELEASE
#include "dev/debug_menu/debug_menu_ctrl.hpp"
#include "dev/debug_menu/debug_menu_overlay.hpp"
#endif

namespace vostrel::app {

#if VOSTREL_RELEASE

std::unique_ptr<nav::DebugMenuCtrl> makeDebugMenu(const DebugMenuSetup&) {
  return std::make_unique<nav::NullDebugMenuCtrl>();
}

void registerDebugMenuScreens(nav::ScreenRegistry&, const overlays::OverlayContext&,
                              nav::DebugMenuCtrl&) {}

#else

std::unique_ptr<nav::DebugMenuCtrl> makeDebugMenu(const DebugMenuSetup& setup) {
  // The callbacks capture the record itself, not the setup, which may be a temporary of the
  // caller; the record must outlive the menu.
  DevSwitchRecord& record = setup.record;
  return std::make_unique<dev::DebugMenu>(dev::DebugMenuUses{
      .runtime = setup.runtime,
      .ui = setup.ui,
      .rules = setup.rules,
      .switches = [&record]() -> const DevSwitches& { return record.switches(); },
      .replaceSwitches = [&record](DevSwitches switches) { record.replace(std::move(switches)); }});
}

void registerDebugMenuScreens(nav::ScreenRegistry& registry, const overlays::OverlayContext& overlays,
                              nav::DebugMenuCtrl& menu) {
  // The pointer cast gives null for another kind of menu, which then registers nothing.
  if (auto* tree = dynamic_cast<dev::DebugMenu*>(&menu)) {
    dev::registerDebugMenu(registry, dev::DebugMenuOverlayUses{.context = overlays, .menu = *tree});
  }
}

#endif

}  // namespace vostrel::app
