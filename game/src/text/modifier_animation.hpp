#pragma once
// Animation of a text's modifier: the text's per-character step runs again, at most its
// AnimationFrequency times a second whatever the frame rate, without laying the text out
// again. A text holds one ModifierAnimation and passes its own lifetime as the owner, so a
// text that leaves the display (by its own removal or with its parent) gets no more updates.
#include <functional>
#include <memory>

#include "platform/events.hpp"
#include "platform/lifetime.hpp"
#include "platform/signal.hpp"

namespace vostrel::typeloom {

// Updates per second of the animated texts that share it (every text of one kit). A change
// acts from their next update on; 0 or less holds them where they are.
struct AnimationFrequency {
  static constexpr double kDefault = 15;
  double updatesPerSecond = kDefault;
};

class ModifierAnimation {
 public:
  // Runs the text's per-character step again; gets the frame's clock time (ms).
  using Update = std::function<void(double nowMs)>;

  ModifierAnimation();
  ~ModifierAnimation();
  ModifierAnimation(const ModifierAnimation&) = delete;
  ModifierAnimation& operator=(const ModifierAnimation&) = delete;

  // Animates with drift speed `speed`. When not yet animated, listens to `events`' frames
  // until stop() or until `owner` ends; when animated already, only the speed and the update
  // change. On a frame whose clock has reached the next update time, the next time becomes
  // the clock + 1000 / the frequency's updates per second and `update` runs. The frequency is
  // borrowed and must outlive the owner.
  void animate(platform::Events& events, const AnimationFrequency& frequency,
               platform::Watch owner, Update update, double speed = 1);
  // Ends the frame listening; safe when not animated.
  void stop();

  // Animated, and the owner still alive.
  bool isAnimated() const;
  // The drift speed: 1 until animate() gives another. Kept after stop().
  double rate() const { return rate_; }
  // Clock time of the next update; 0 at first.
  double next() const;

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared with the frame listener, which outlives nothing
  platform::Events* events_ = nullptr;
  platform::ListenerId listener_ = 0;
  platform::Watch owner_;
  double rate_ = 1;
};

}  // namespace vostrel::typeloom
