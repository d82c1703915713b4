#pragma once
// The debug menu of developer builds, made once for the process; a release build has none
// (its sources are left out of the package) and gets the stand-in that does nothing.
#include <memory>

#include "app/dev_switch_record.hpp"
#include "core/random.hpp"
#include "nav/debug_menu_ctrl.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/runtime.hpp"
#include "ui/ui.hpp"

namespace vostrel::app {

struct DebugMenuSetup {
  platform::Runtime& runtime;
  ui::Ui& ui;
  Random& rules;             // the test battle's set-up draws
  DevSwitchRecord& record;   // the switches the menu reads and replaces
};

std::unique_ptr<nav::DebugMenuCtrl> makeDebugMenu(const DebugMenuSetup& setup);

// Registers the overlay "debugMenu" for that menu; nothing for the stand-in.
void registerDebugMenuScreens(nav::ScreenRegistry& registry, const overlays::OverlayContext& overlays,
                              nav::DebugMenuCtrl& menu);

}  // namespace vostrel::app
