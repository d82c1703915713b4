#pragma once
// The closing steps after the end of play (and its story bit, if one was told). From 100 ms on
// the overlay's touches come here: a touch that begins or moves marks the player as holding,
// and the first lift closes. At 3000 ms it closes by itself unless the player is holding; such
// a finger keeps the results up until it is lifted. It closes once: a later lift or a late
// timer does nothing.
#include <functional>

#include "platform/display/touch_event.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class MinigameOverlay;

inline constexpr double kTouchesTakenAfterMs = 100;
inline constexpr double kClosesByItselfAfterMs = 3000;

class PlayClosing {
 public:
  explicit PlayClosing(MinigameOverlay& overlay) : overlay_(overlay) {}

  // The closing steps begin; `close` runs once, at the closing lift or the timer. A second
  // begin does nothing.
  void begin(std::function<void()> close);
  // A touch on the overlay after the end of play; before 100 ms it does nothing.
  void touch(platform::TouchPhase phase);
  // The overlay's doCancel: a lift, from 100 ms on.
  void lift();

  bool begun() const { return begun_; }
  bool takesTouches() const { return takesTouches_; }
  bool holding() const { return holding_; }
  bool closed() const { return closed_; }

 private:
  void closeNow();

  MinigameOverlay& overlay_;
  std::function<void()> close_;
  bool begun_ = false;
  bool takesTouches_ = false;
  bool holding_ = false;
  bool closed_ = false;
};

}  // namespace vostrel::overlays
