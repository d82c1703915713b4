#pragma once
// The overlays that only show a page of the game's site (the news, the help centre, the agent
// manual, the suggestions box, the acknowledgements, the turf-wars rules) or another agency's
// profile page (alliesInfo, for the agency id in its params field "charId"), each over a faint
// backdrop icon.
#include <array>
#include <string_view>

#include "nav/screen_registry.hpp"
#include "overlays/frame/overlay_context.hpp"

namespace vostrel::overlays {

struct WebOverlayPage {
  std::string_view name;      // the overlay's name
  std::string_view titleKey;  // looked up for the title
  std::string_view target;    // the redirect's target word; empty: the profile page
};

inline constexpr std::array<WebOverlayPage, 7> kWebOverlayPages{{
    {"newsToday", "News Top", "news"},
    {"supportHelp", "Help Center", "help"},
    {"supportManual", "Agent Manual", "manual"},
    {"supportSuggestions", "Suggestions Box", "suggestions"},
    {"supportAcknowledgements", "Acknowledgements", "acknowledgements"},
    {"supportTurfWars", "Duvi Daru", "turfwars"},
    {"alliesInfo", "Agency Info", ""},
}};

// The backdrop: the icon "info", large and faint behind the page.
inline constexpr std::string_view kWebBackdropIcon = "info";
inline constexpr double kWebBackdropSize = 200;
inline constexpr double kWebBackdropAlpha = 0.1;

// Registers each of them under its name, as an overlay made with `context`.
void registerWebOverlays(nav::ScreenRegistry& screens, const OverlayContext& context);

}  // namespace vostrel::overlays
