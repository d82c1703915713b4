/*
 * Registers a factory for each alliance screen, so a screen is built when the registry calls for
 * it.
 */
#include "overlays/allies/ally_screens.hpp"

#include <memory>

#include "overlays/allies/agency_profile_overlay.hpp"
#include "overlays/allies/command_center_overlay.hpp"
#include "overlays/allies/find_agents_overlay.hpp"

namespace vostrel::overlays {

void registerAllyScreens(nav::ScreenRegistry& screens, const AllyScreensUses& uses) {
  // Each factory keeps its own copy of `uses`; abTest and folders are copied as pointers, so what
  // they point to must outlive the registry's use.
  screens.add(kCommandCenterName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<CommandCenterOverlay>(uses); });
  screens.add(kAgencyProfileName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<AgencyProfileOverlay>(uses); });
  screens.add(kFindAgentsName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<FindAgentsOverlay>(uses); });
}

}  // namespace vostrel::overlays
