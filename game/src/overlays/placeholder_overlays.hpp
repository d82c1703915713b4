#pragma once
// The screens the home map, the mission preparation, the developer button and the battle open
// before they are built: each stands in as the overlay frame titled with its name, with the
// close button, and closes with no result (or goes back to the overlay it was reached from).
// Every opening logs that a stand-in was shown. A name leaves the list when its screen lands.
// The H.Q.'s stand-in marks its visit as the H.Q. does (the tutorial flags kHqVisitFlags), so
// the home map's Assignments bar opens past its first-visit alert.
#include <array>
#include <string_view>

#include "nav/screen_registry.hpp"
#include "overlays/frame/overlay_context.hpp"

namespace vostrel::overlays {

inline constexpr std::array<std::string_view, 14> kPlaceholderOverlays{
    "agencyLounge", "agencyShed",      "agencyTop",    "agencyTrainer", "challengeTop",
    "debugMenu",    "gpsUpdate",       "loginBonus",   "mailTop",       "menuMissionShop",
    "menuShipment", "settingsName",    "settingsTop",  "shopMarket"};

inline constexpr std::string_view kHqStandIn = "agencyTop";
inline constexpr std::array<std::string_view, 2> kHqVisitFlags{"agency:top:01", "menu:story:01"};

void registerPlaceholderOverlays(nav::ScreenRegistry& screens, const OverlayContext& context);

}  // namespace vostrel::overlays
