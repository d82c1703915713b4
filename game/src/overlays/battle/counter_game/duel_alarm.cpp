/*
 * Holds at most one looping channel, emptied from held_ as it is stopped, so repeated stops are
 * harmless.
 */
#include "overlays/battle/counter_game/duel_alarm.hpp"

#include <utility>

#include "services/audio.hpp"

namespace vostrel::overlays {
namespace {

constexpr int kEndlessly = -1;

}  // namespace

const char* alarmCue(DuelZone zone) {
  switch (zone) {
    case DuelZone::Player: return "playAlarm5";
    case DuelZone::Enemy: return "playAlarm3";
    case DuelZone::Normal: break;
  }
  // Normal and any value outside the enum end here, so the cue is never null.
  return "playAlarm4";
}

void DuelAlarm::loop(DuelZone zone) {
  // Runs even for an unchanged zone, which restarts its cue.
  stop();
  const platform::Channel channel = audio_.play(alarmCue(zone), {.loops = kEndlessly});
  if (channel) held_ = channel;
}

void DuelAlarm::stop() {
  if (const std::optional<platform::Channel> playing = std::exchange(held_, std::nullopt)) {
    audio_.stop(*playing);
  }
}

}  // namespace vostrel::overlays
