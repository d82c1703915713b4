#pragma once
// Tweens: property animations of display objects, stepped once a frame by the loop, and
// animations of any other values (a filter's parameters, a sound's volume) owned by an object.
//
// Time is the loop's clock as last passed to beginFrame() or update(); a tween made in between
// counts its delay from that time, and one made inside an update's callback first moves at the
// next update.
// Tweens hold their targets (or owners) weakly: once that lifetime ends their tweens drop at
// the next update without calling anything, and a tween never keeps its object alive.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/object.hpp"
#include "platform/easing.hpp"
#include "platform/lifetime.hpp"

namespace platform {

// Names one tween; an empty handle names none.
struct TweenHandle {
  std::uint64_t id = 0;
  bool empty() const { return id == 0; }
  friend bool operator==(TweenHandle, TweenHandle) = default;
};

using TweenValues = std::vector<std::pair<Property, double>>;
using TweenCallback = std::function<void(DisplayObject& target)>;

// One value of a value tween: read once when the tween starts, then set at every step.
struct ValueTrack {
  std::function<double()> get;
  std::function<void(double)> set;
  double target = 0;
};

struct TweenOptions {
  double time = 500;  // ms per run; <= 0 lands on the end values at the first update
  double delay = 0;   // ms from making the tween to its start
  Easing easing{};    // empty: linear
  int iterations = 1;  // <= 0: repeats until cancelled
  // Initialised so that designated initialisers may leave any of them out.
  TweenCallback onStart{};     // when the delay is over and the start values are taken
  TweenCallback onComplete{};  // once, after the last run
  TweenCallback onRepeat{};    // after each run that another follows
  TweenCallback onCancel{};
  std::string tag{};  // for cancelTag
  // After the last run (and its onComplete), take the target out of the display if it is still
  // in it. Effects that end by vanishing need no completion handler of their own for that.
  bool cleanUp = false;
};

class Tweens {
 public:
  explicit Tweens(double nowMs = 0);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Animates from the values the target has when the tween starts to `values`.
  TweenHandle to(DisplayObject& target, TweenValues values, TweenOptions options = {});
  // The target jumps to `values` when the tween starts and animates back to the values it has
  // now.
  TweenHandle from(DisplayObject& target, TweenValues values, TweenOptions options = {});
  // Animates each track from what its get() gives when the tween starts to its target. The
  // owner stands in for the target: callbacks receive it, cancel(owner) cancels the tween, and
  // the tween drops silently once the owner's lifetime ends, so the accessors may use whatever
  // the owner keeps alive. A track without get or set is logged and left out.
  TweenHandle toValues(DisplayObject& owner, std::vector<ValueTrack> tracks,
                       TweenOptions options = {});

  // Each returns how much it cancelled; onCancel runs for every tween cancelled. An empty or
  // ended handle, or an empty tag, cancels nothing and is logged.
  bool cancel(TweenHandle handle);
  int cancel(const DisplayObject& target);
  int cancelTag(std::string_view tag);

  // Waiting out its delay or animating, with its target still alive.
  bool running(TweenHandle handle) const;
  std::size_t count() const;

  // The loop calls this first thing in a frame, so tweens that input, services or timers make
  // during the frame count from the frame's time, not from the one before.
  void beginFrame(double nowMs) { now_ = nowMs; }
  void update(double nowMs);
  double now() const { return now_; }

 private:
  struct Tween;
  Tween& add(DisplayObject& target, TweenOptions options, bool reversed);
  void step(Tween& tween);
  bool begin(Tween& tween, DisplayObject& target);
  void advance(Tween& tween, DisplayObject& target);
  void finishRun(Tween& tween, DisplayObject& target);
  void stop(Tween& tween);
  bool live(const Tween& tween) const;
  Tween* find(TweenHandle handle) const;

  // In the order made, which is also the order of ids. Entries leave only at the end of an
  // update, so callbacks may hold on to one while they add and cancel others.
  std::vector<std::unique_ptr<Tween>> tweens_;
  double now_;
  std::uint64_t lastId_ = 0;
  bool updating_ = false;
};

}  // namespace platform
