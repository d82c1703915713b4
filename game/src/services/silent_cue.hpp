#pragma once
// A cue that plays nothing (effects volume 0, its sound missing, a cue without an effect) still
// answers its completion, on the next frame, so that whoever waits for the sound's end (a
// mission trigger) goes on. It answers Channel{} and `completed` true: nothing was cut short.
#include <utility>

#include "platform/audio/play_options.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"

namespace vostrel::dorvex {

inline void completeSilentCue(platform::Timers& timers, platform::CompletionListener done,
                              const platform::Watch& owner) {
  if (!done) return;
  // A timer due now fires at the loop's next update, never inside this call.
  timers.start(
      0, [done = std::move(done)](const platform::TimerEvent&) { done(platform::Channel{}, true); },
      1, owner);
}

}  // namespace vostrel::dorvex
