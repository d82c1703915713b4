#pragma once
// The looks of one row of the mission list: the mission's name and the agency it defends (with
// its flag) or a "New!" badge, the agents it allows and its guest, the entry fee and the danger
// class, each of those two with a copy in the danger's colour that pulses, and an arrow sweeping
// across behind it all.
#include "assets/asset_manager.hpp"
#include "platform/display/group.hpp"
#include "platform/json.hpp"
#include "platform/tween.hpp"

namespace vostrel::overlays {

inline constexpr const char* kAllyText = "Protect %(name)s's Agency @%(city)";
inline constexpr const char* kAgentsText = "Agents: ";
inline constexpr const char* kGuestText = "Guest: ";
inline constexpr const char* kFeeText = "Entry Fee:\n";
inline constexpr const char* kClassText = "CLASS-%(alert)s";
inline constexpr const char* kArrowId = "missionGo";
inline constexpr int kDefaultTeamSize = 4;

struct MissionRowParts {
  platform::Group* words = nullptr;  // everything but the arrow, on top
  platform::Group* arrow = nullptr;  // the sweeping arrow, behind
};

// The two parts of the mission's row, made in `parent` for the frame's row to take in; placed
// around the row's centre.
MissionRowParts buildMissionRow(platform::Group& parent, assets::AssetManager& assets,
                                platform::Tweens& tweens, const platform::Json& mission);

}  // namespace vostrel::overlays
