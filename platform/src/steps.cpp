#include "platform/steps.hpp"

#include <deque>
#include <utility>

#include "platform/guard.hpp"
#include "platform/log.hpp"

namespace platform {
namespace detail {

// Shared by the copies of one completion, so a second call is seen whichever copy makes it.
struct StepToken {
  bool called = false;
};

// Held by the Steps object; completions hold it weakly, and a running loop holds it strongly
// so that a step may destroy the Steps object under it.
struct StepsState : std::enable_shared_from_this<StepsState> {
  explicit StepsState(Watch ownerWatch) : owner(std::move(ownerWatch)), owned(!owner.empty()) {}

  bool ownerEnded() const { return owned && !owner.alive(); }
  bool live() const { return !cancelled && !finished && !ownerEnded(); }

  void stop() {
    cancelled = true;
    // Dropped now: what the steps captured may belong to an owner that is going.
    steps.clear();
    onDone = nullptr;
    running.end();
  }

  void complete() {
    if (!live()) {
      if (ownerEnded()) running.end();
      return;
    }
    waiting = false;
    // A step completing inside its own start hands back to the loop below instead of nesting.
    if (!looping) loop();
  }

  void loop() {
    const std::shared_ptr<StepsState> keep = shared_from_this();
    looping = true;
    while (!waiting && live()) {
      if (steps.empty()) {
        finish();
        break;
      }
      Step step = std::move(steps.front());
      steps.pop_front();
      ++begun;
      if (!step) continue;  // an empty step has nothing to wait for
      waiting = true;
      guarded("step", [&] { step(StepDone(weak_from_this(), running.watch())); });
    }
    looping = false;
  }

  void finish() {
    finished = true;
    running.end();
    std::function<void()> done = std::exchange(onDone, nullptr);
    if (done) guarded("steps onDone", done);
  }

  std::deque<Step> steps;
  std::function<void()> onDone;
  Watch owner;
  bool owned;
  Lifetime running;  // ends when the sequence stops or finishes
  std::size_t begun = 0;
  bool started = false;
  bool waiting = false;  // a step has started and not yet completed
  bool looping = false;
  bool cancelled = false;
  bool finished = false;
};

}  // namespace detail

StepDone::StepDone(std::weak_ptr<detail::StepsState> state, Watch watch)
    : state_(std::move(state)),
      token_(std::make_shared<detail::StepToken>()),
      watch_(std::move(watch)) {}

void StepDone::operator()() const {
  if (token_->called) {
    reportUnhandledError("step completion", "a step's completion was called twice");
    return;
  }
  token_->called = true;
  // Every earlier step has completed before this one started, so an uncalled completion of a
  // live sequence is always the running step's.
  if (const std::shared_ptr<detail::StepsState> state = state_.lock()) state->complete();
}

Steps::Steps(Watch owner) : state_(std::make_shared<detail::StepsState>(std::move(owner))) {}

Steps::~Steps() { cancel(); }

Steps& Steps::then(Step step) {
  if (!state_->cancelled && !state_->finished) state_->steps.push_back(std::move(step));
  return *this;
}

void Steps::start(std::function<void()> onDone) {
  if (state_->started) {
    log("ERROR", "a step sequence was started twice: ignored");
    return;
  }
  state_->started = true;
  if (!state_->live()) return;
  state_->onDone = std::move(onDone);
  state_->loop();
}

void Steps::cancel() {
  if (!state_->finished && !state_->cancelled) state_->stop();
}

bool Steps::started() const { return state_->started; }
bool Steps::running() const { return state_->started && state_->live(); }
bool Steps::finished() const { return state_->finished; }
bool Steps::stopped() const {
  return !state_->finished && (state_->cancelled || state_->ownerEnded());
}
std::size_t Steps::stepsStarted() const { return state_->begun; }

Step waitStep(Timers& timers, double ms) {
  return [&timers, ms](StepDone done) { timers.start(ms, done.forTimer(), 1, done.watch()); };
}

Step tweenStep(Tweens& tweens, DisplayObject& target, TweenValues values, TweenOptions options) {
  return [&tweens, target = Ref<DisplayObject>(target), values = std::move(values),
          options = std::move(options)](StepDone done) {
    DisplayObject* object = target.get();
    if (!object) return;
    TweenOptions run = options;
    TweenCallback own = std::move(run.onComplete);
    run.onComplete = [own = std::move(own), done](DisplayObject& tweened) {
      // Its own failure is reported apart, so the sequence still goes on.
      if (own) guarded("tween onComplete", [&] { own(tweened); });
      done();
    };
    tweens.to(*object, values, std::move(run));
  };
}

Step callStep(std::function<void()> fn) {
  return [fn = std::move(fn)](StepDone done) {
    if (fn) guarded("step", fn);
    done();
  };
}

}  // namespace platform
