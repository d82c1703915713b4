#pragma once
// What a play asks for, and the channel it gets.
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
  int loops = 0;          // extra passes after the first; -1 (any negative): without end
  double volume = 1;      // the channel's volume, 0 to 1
  Channel channel;        // none: the first free channel; a named one stops what plays there
  double pan = 0;         // -1 left to 1 right; effects only (the music voice has no panning)
  double pitch = 1;       // SDL_mixer cannot change pitch: kept for callers, ignored
  double fadeInMs = 0;    // starts silent and rises to `volume` over this time
  CompletionListener onComplete;
};

}  // namespace platform
