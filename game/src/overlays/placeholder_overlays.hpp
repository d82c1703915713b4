#pragma once
// The screens the home map, the mission preparation, the developer button and the battle open
// before they are built: each stands in as the overlay frame titled with its name, with the
// close button, and closes with no result (or goes back to the overlay it was reached from).
// Every opening logs that a stand-in was shown. A name leaves the list when its screen lands.
#include <array>
#include <string_view>

#include "nav/screen_registry.hpp"
#include "overlays/frame/overlay_context.hpp"

namespace vostrel::overlays {

inline constexpr std::array<std::string_view, 6> kPlaceholderOverlays{
    "agencyAllies", "challengeTop", "debugMenu", "gpsUpdate", "mailTop", "menuShipment"};

void registerPlaceholderOverlays(nav::ScreenRegistry& screens, const OverlayContext& context);

}  // namespace vostrel::overlays
