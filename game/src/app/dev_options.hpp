#pragma once
// What the game's parts take of the developer switches: the agents' and teams' overrides, the
// missions' switches and the developer's first mission. Release builds get none of them.
#include <string>

#include "core/info.hpp"
#include "model/characters.hpp"
#include "model/game.hpp"

namespace vostrel::app {

// devTeamLevel (a number), devTeamSkillLevel, devTeam and devGhostTeam (lists of numbers); a
// switch of another shape is left out with a WARN.
DevTeamOptions devTeamOptions(const BuildInfo& info);
// Developer builds show the arcs for developers and keep a test mission's isDebugTest; with
// devFakeLoginBonus the bonus roulette hands fake rewards.
MissionUses missionUsesOf(const BuildInfo& info);
// The sid devMission names (a number is written in decimal) on the simulator without a clean
// start; empty otherwise.
std::string devMissionOf(const BuildInfo& info);

}  // namespace vostrel::app
