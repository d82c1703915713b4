#pragma once
// The tap duel's alarm: one cue looping endlessly for the zone the push last reached (alarm 4
// in the middle, 5 on the player's side, 3 on the computer's). A new zone stops the loop held
// and starts its own; a cue that started nothing (effects at volume 0) holds no channel, so
// neither a change nor the end stops anything else.
#include <optional>

#include "overlays/battle/counter_game/duel_play.hpp"
#include "platform/audio/play_options.hpp"

namespace vostrel::dorvex {
class Audio;
}

namespace vostrel::overlays {

const char* alarmCue(DuelZone zone);

class DuelAlarm {
 public:
  explicit DuelAlarm(dorvex::Audio& audio) : audio_(audio) {}

  // Stops the loop held, if any, and loops the zone's cue.
  void loop(DuelZone zone);
  // Stops the loop held, if any; later calls stop nothing.
  void stop();

  // The channel of the loop playing; none when nothing started.
  std::optional<platform::Channel> held() const { return held_; }

 private:
  dorvex::Audio& audio_;
  std::optional<platform::Channel> held_;
};

}  // namespace vostrel::overlays
