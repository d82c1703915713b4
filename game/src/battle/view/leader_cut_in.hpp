#pragma once
// The V-Skill's cut-in: the leader cue, a dim over the screen and a band across it (a purple
// backdrop, speed lines sweeping through it, the unit's status portrait three times its size,
// desaturated and faint, sliding along), two rays above and below the band, and yellow bursts.
// It fades in over 100 ms and is gone 2000 ms after the start, when `done` runs.
#include "battle/view/turn_view_context.hpp"

namespace vostrel::battle {

inline constexpr double kLeaderCutInFadeInMs = 100;
inline constexpr double kLeaderCutInFadeOutAtMs = 1500;
inline constexpr double kLeaderCutInFadeOutMs = 500;
inline constexpr double kLeaderCutInMs = kLeaderCutInFadeOutAtMs + kLeaderCutInFadeOutMs;
inline constexpr double kLeaderBandHeight = 190;
inline constexpr double kLeaderRayOffset = 95;
inline constexpr const char* kLeaderCue = "playLeader";
inline constexpr const char* kLeaderCutInName = "leaderCutIn";  // the group's, for finding it

// `unit`: the hero whose portrait crosses the band; none shows the band without it.
void playLeaderCutIn(const TurnViewContext& context, const PresentedUnit* unit, Completion done);

}  // namespace vostrel::battle
