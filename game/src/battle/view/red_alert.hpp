#pragma once
// The red alert of a boss or a trigger's banner: dark bands with warning stripes at the top and
// bottom, the looping alarm, the message scrolling in red at the centre, three dark-red flashes,
// the camera on the target when there is one. About 4100 ms after the start the group is gone,
// the alarm's channel stopped and `done` called.
#include <optional>
#include <string>

#include "battle/view/turn_view_context.hpp"

namespace vostrel::battle {

inline constexpr double kAlertFadeInMs = 500;
inline constexpr double kAlertHoldMs = 3000;
inline constexpr double kAlertFadeOutDelayMs = 300;
inline constexpr double kAlertFadeOutMs = 300;
inline constexpr double kAlertMs =
    kAlertFadeInMs + kAlertHoldMs + kAlertFadeOutDelayMs + kAlertFadeOutMs;  // 4100
inline constexpr const char* kAlarmCue = "playAlarm2";

void playRedAlert(const TurnViewContext& context, std::optional<Cell> target,
                  const std::string& message, Completion done);

}  // namespace vostrel::battle
