#pragma once
// The info menu's rows as plain facts: the label, whether a battle hides the row, and what a
// tap does. The overlay draws them and carries the taps out.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr const char* kInfoMenuName = "supportTop";
inline constexpr const char* kLoginBonusName = "loginBonus";

enum class InfoRowAction {
  Page,        // opens the overlay `target` in place of the menu
  AppStore,    // the game's page in the device's store
  WebSite,     // the game's site in the browser, once the player agrees
  Scene,       // goes to the scene `target`
  LoginBonus,  // the login-bonus calendar, view-only, in place of the menu
};

struct InfoRow {
  std::string_view label;  // a text key
  bool inBattle = false;   // also listed while a battle runs
  InfoRowAction action = InfoRowAction::Page;
  std::string_view target{};  // the page's overlay or the scene
};

// Every row, top to bottom. The store row names the desktop's store; the App Store's label
// would belong to an iOS build, which this game does not have.
inline constexpr InfoRow kInfoRows[] = {
    {"News Center", true, InfoRowAction::Page, "newsToday"},
    {"Agent Manual", true, InfoRowAction::Page, "supportManual"},
    {"Suggestions Box", true, InfoRowAction::Page, "supportSuggestions"},
    {"Visit the MarketPlace", false, InfoRowAction::AppStore},
    {"V-Ostrel Web Site", false, InfoRowAction::WebSite},
    {"View Intro", false, InfoRowAction::Scene, "intro"},
    {"credits", false, InfoRowAction::Scene, "credits"},
    {"Login Bonus", false, InfoRowAction::LoginBonus},
};

// The rows listed, in order: during a battle (fromMission) only those it allows.
std::vector<InfoRow> infoRows(bool fromMission);

// The streak day the view-only calendar is opened on: the one after the player's last
// collected day, or 2 for a player who never collected (or whose record names no day).
int calendarDayAfter(const std::optional<platform::Json>& loginBonusRecord);

}  // namespace vostrel::overlays
