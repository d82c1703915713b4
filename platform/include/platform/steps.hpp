#pragma once
// Steps: a cancellable sequence of small asynchronous steps, run one after another.
//
// Each step is started with its completion (a StepDone) and calls it once when it is done: from
// a tween's onComplete, a timer, any callback, or at once. Only then does the next step start.
// After the last step has completed, the sequence's onDone runs once.
//
// A sequence stops for good when it is cancelled, when it is destroyed, or when the owner it was
// tied to ends. From then on no later step starts, onDone never runs, and calling the completion
// of the step that was running does nothing (so a tween or timer left behind may finish
// harmlessly). A completion called a second time does nothing either; it is a programming error,
// reported to the unhandled-error handler like an exception in a callback, which is how tests
// catch it.
//
// Every start runs guarded: a step that throws is reported, and the sequence waits for its
// completion as usual (one called before the throw counts).
//
// Steps that complete at once do not nest: the sequence starts them from one loop, so any number
// of them runs on a flat stack. Steps may be added while the sequence runs.
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/display/object.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace platform {

namespace detail {
struct StepsState;
struct StepToken;
}  // namespace detail

// The completion of one step. Copies share one call: whichever copy is called first completes
// the step.
class StepDone {
 public:
  void operator()() const;

  // The same completion in the shapes tweens and timers call back with.
  TweenCallback forTween() const {
    return [done = *this](DisplayObject&) { done(); };
  }
  TimerListener forTimer() const {
    return [done = *this](const TimerEvent&) { done(); };
  }

  // Alive until the sequence stops or finishes: tie a step's timers and listeners to it so a
  // cancel drops them too.
  const Watch& watch() const { return watch_; }

 private:
  friend struct detail::StepsState;
  StepDone(std::weak_ptr<detail::StepsState> state, Watch watch);

  std::weak_ptr<detail::StepsState> state_;
  std::shared_ptr<detail::StepToken> token_;
  Watch watch_;
};

using Step = std::function<void(StepDone done)>;

class Steps {
 public:
  // With an owner, the sequence goes inert once that owner has ended. An empty watch: no owner.
  explicit Steps(Watch owner = {});
  // Stops the sequence: a step's completion called later does nothing.
  ~Steps();
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;

  // Appends a step; before start() or while the sequence runs. Once it has stopped or finished,
  // adds nothing. Returns *this, so steps chain.
  Steps& then(Step step);

  // Starts the first step (synchronously, in this call). onDone runs once after the last step
  // has completed, never after a stop; with no steps it runs at once. A second start does
  // nothing.
  void start(std::function<void()> onDone = {});

  // No later step starts and onDone never runs. Harmless when stopped or finished already.
  void cancel();

  bool started() const;
  // Started, neither finished nor stopped, and its owner still alive.
  bool running() const;
  bool finished() const;
  // Cancelled, or its owner ended, before it finished.
  bool stopped() const;
  // How many steps have been started so far.
  std::size_t stepsStarted() const;

 private:
  std::shared_ptr<detail::StepsState> state_;
};

// Convenience steps.

// Completes `ms` after it starts, on a timer of `timers` (which must outlive the sequence's
// run). The timer is dropped when the sequence stops.
Step waitStep(Timers& timers, double ms);

// Runs a tween and completes after its onComplete (the options' own onComplete runs first). The
// target is held weakly, like every tween's: a target gone before the step starts, or a tween
// cancelled or dropped with its target, never completes the step, so tie the sequence to the
// targets' owner.
Step tweenStep(Tweens& tweens, DisplayObject& target, TweenValues values,
               TweenOptions options = {});

// Runs fn and completes at once; an exception from fn is reported and the sequence goes on.
Step callStep(std::function<void()> fn);

}  // namespace platform
