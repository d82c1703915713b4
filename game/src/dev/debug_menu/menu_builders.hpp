#pragma once
// The builders of the debug menu's levels, run by start in this order: the top level first,
// then the levels in the order the top level lists them, the input level last. Each adds its
// level's rows in order.
#include "dev/debug_menu/debug_menu_ctrl.hpp"

namespace vostrel::dev {

// The levels' keys.
inline constexpr const char* kAchievementLevel = "debugAchievement";
inline constexpr const char* kEnvironmentLevel = "debugEnviroment";
inline constexpr const char* kStartMissionLevel = "debugStartMission";
inline constexpr const char* kCharacterLevel = "debugCharacter";
inline constexpr const char* kMissionResultLevel = "debugMissionResult";
inline constexpr const char* kNotificationLevel = "debugNotification";
inline constexpr const char* kSystemLevel = "debugSystem";
inline constexpr const char* kChallengeLevel = "debugChallenge";
inline constexpr const char* kFixedTimeLevel = "debugSystem.time";
inline constexpr const char* kOffsetTimeLevel = "debugSystem.offsetTime";
// A hero's level: this and the hero's id.
inline constexpr const char* kHeroLevelPrefix = "character";

void setRootMenu(DebugMenu& menu);
void setAchievementMenu(DebugMenu& menu);
void setEnviromentMenu(DebugMenu& menu);
void setStartMissionMenu(DebugMenu& menu);
void setCharacterMenu(DebugMenu& menu);
void setMissionResult(DebugMenu& menu);
void setNotificationMenu(DebugMenu& menu);
void setSystemMenu(DebugMenu& menu);
void setChallengeMenu(DebugMenu& menu);
void setCommonInputFieldMenu(DebugMenu& menu);

// A row whose tap opens the input level; what is typed goes to `typed`.
void addInputRow(DebugMenu& menu, const char* level, std::string label,
                 std::function<platform::Json()> value,
                 std::function<void(const platform::Json&)> typed);

// A switch as a row shows it: its value, or false when it is off.
platform::Json switchShown(const DevSwitches& switches, std::string_view name);

}  // namespace vostrel::dev
