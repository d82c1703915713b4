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

// The backdrop: an icon of the class "icons", large and faint behind the page; "info" unless
// the page names its own.
inline constexpr std::string_view kWebBackdropIcon = "info";
inline constexpr double kWebBackdropSize = 200;
inline constexpr double kWebBackdropAlpha = 0.1;

struct WebOverlayPage {
  std::string_view name;      // the overlay's name
  std::string_view titleKey;  // looked up for the title
  std::string_view target;    // the redirect's target word; empty: the profile page
  std::string_view backdropIcon = kWebBackdropIcon;
};

inline constexpr std::array<WebOverlayPage, 7> kWebOverlayPages{{
    {"newsToday", "News Top", "news", "mail"},
    {"supportHelp", "Help Center", "help"},
    {"supportManual", "Agent Manual", "manual"},
    {"supportSuggestions", "Suggestions Box", "suggestions"},
    {"supportAcknowledgements", "Acknowledgements", "acknowledgements"},
    {"supportTurfWars", "Duvi Daru", "turfwars"},
    {"alliesInfo", "Agency Info", ""},
}};

// Registers each of them under its name, as an overlay made with `context`.
void registerWebOverlays(nav::ScreenRegistry& screens, const OverlayContext& context);

}  // namespace vostrel::overlays
