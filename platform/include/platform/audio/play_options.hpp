#pragma once
// What a play asks for, the channel it gets, and what the device plays it at.
#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

// Channels are numbered from 1. Channel{} names none: what a play that could not start returns.
struct Channel {
  int number = 0;
  bool valid() const { return number > 0; }
  explicit operator bool() const { return valid(); }
  friend bool operator==(Channel, Channel) = default;
};

// Runs once for every play that started, from Audio::update() on the loop thread: completed is
// true when the sound played to its end, loops and all; false when it was stopped, faded out,
// or replaced by another play on its channel.
using CompletionListener = std::function<void(Channel channel, bool completed)>;

struct PlayOptions {
  int loops = 0;      // extra passes after the first; -1 (any negative): without end
  double volume = 1;  // the channel's volume, 0 to 1
  Channel channel;    // none: the first free channel; a named one stops what plays there
  double pan = 0;     // -1 left to 1 right; effects only (the music voice has no panning)
  // 2 plays an effect an octave higher in half the time: the device plays a copy resampled to
  // the nearest 1/64 (kept per sound and pitch, so a repeated cue resamples once). Effects
  // only, as the pan; 1 plays the sound itself.
  double pitch = 1;
  double fadeInMs = 0;  // starts silent and rises to `volume` over this time
  CompletionListener onComplete;
};

// What the device plays a channel's sound at: its pan, its pitch (as quantised) and the length
// of one pass at that pitch, loops not counted.
struct Voicing {
  double pan = 0;
  double pitch = 1;
  double passMs = 0;
  friend bool operator==(const Voicing&, const Voicing&) = default;
};

// Within -1..1; a pan that is not a number sits in the middle.
inline double clampPan(double pan) { return std::isnan(pan) ? 0 : std::clamp(pan, -1.0, 1.0); }

}  // namespace platform
