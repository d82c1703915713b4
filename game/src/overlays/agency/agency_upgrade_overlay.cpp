/*
 * Puts up an empty frame, plays the cash cue and ends itself as soon as it is entered. The
 * registered factory keeps its own copy of the uses and makes a new overlay from it at each call.
 */
#include "overlays/agency/agency_upgrade_overlay.hpp"

#include <memory>

#include "core/i18n.hpp"
#include "overlays/agency/section_rank_up.hpp"

namespace vostrel::overlays {

void AgencyUpgradeOverlay::onCreate(const platform::SceneParams&) {
  buildFrame({.title = L(kTitle), .empty = true});
  context().ui.services().audio.playCash({});
}

void AgencyUpgradeOverlay::onEnter(const platform::SceneParams&) { done(); }

void registerAgencyUpgrade(nav::ScreenRegistry& screens, const AgencyUpgradeUses& uses) {
  screens.add(kAgencyUpgradeName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<AgencyUpgradeOverlay>(uses); });
}

}  // namespace vostrel::overlays
