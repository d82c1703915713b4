#include "platform/timer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/guard.hpp"
#include "platform/log.hpp"

namespace platform {
namespace {
// Stepped frame times (k * 1000 / 30) carry rounding: 100 ms is three frames, not a hair more.
constexpr double kEpsilonMs = 1e-6;
}  // namespace

struct Timers::Timer {
  enum class State { Waiting, Paused, Ended };

  std::uint64_t id = 0;
  double delay = 0;
  double due = 0;
  double remaining = 0;  // while paused
  int iterations = 1;
  int fired = 0;
  TimerListener listener;
  Watch owner;
  bool owned = false;
  State state = State::Waiting;
};

Timers::Timers(double nowMs) : now_(nowMs) {}
Timers::~Timers() = default;

TimerHandle Timers::start(double delayMs, TimerListener listener, int iterations, Watch owner) {
  auto timer = std::make_unique<Timer>();
  timer->id = ++lastId_;
  timer->delay = std::max(delayMs, 0.0);
  timer->due = now_ + timer->delay;
  timer->iterations = iterations;
  timer->listener = std::move(listener);
  timer->owned = !owner.empty();
  timer->owner = std::move(owner);
  const TimerHandle handle{timer->id};
  timers_.push_back(std::move(timer));
  return handle;
}

bool Timers::cancel(TimerHandle handle) {
  Timer* timer = find(handle);
  if (!timer || !live(*timer)) return false;
  timer->state = Timer::State::Ended;
  return true;
}

int Timers::cancelOwnedBy(const Watch& owner) {
  int cancelled = 0;
  for (const auto& timer : timers_) {
    if (timer->state != Timer::State::Ended && timer->owner.sameAs(owner)) {
      timer->state = Timer::State::Ended;
      ++cancelled;
    }
  }
  return cancelled;
}

int Timers::fired(TimerHandle handle) const {
  const Timer* timer = find(handle);
  return timer ? timer->fired : 0;
}

bool Timers::running(TimerHandle handle) const {
  const Timer* timer = find(handle);
  return timer && live(*timer);
}

bool Timers::paused(TimerHandle handle) const {
  const Timer* timer = find(handle);
  return timer && live(*timer) && timer->state == Timer::State::Paused;
}

bool Timers::pause(TimerHandle handle) {
  Timer* timer = find(handle);
  if (!timer || !live(*timer) || timer->state != Timer::State::Waiting) return false;
  timer->remaining = std::max(timer->due - now_, 0.0);
  timer->state = Timer::State::Paused;
  return true;
}

bool Timers::resume(TimerHandle handle) {
  Timer* timer = find(handle);
  if (!timer || !live(*timer) || timer->state != Timer::State::Paused) return false;
  timer->due = now_ + timer->remaining;
  timer->state = Timer::State::Waiting;
  return true;
}

void Timers::pauseAll() {
  for (const auto& timer : timers_) pause(TimerHandle{timer->id});
}

void Timers::resumeAll() {
  for (const auto& timer : timers_) resume(TimerHandle{timer->id});
}

std::size_t Timers::count() const {
  return static_cast<std::size_t>(
      std::count_if(timers_.begin(), timers_.end(), [this](const auto& t) { return live(*t); }));
}

void Timers::update(double nowMs) {
  if (updating_) {
    log("ERROR", "timer update called from inside a timer update: ignored");
    return;
  }
  // Ended timers stay until here so fired() still answers for them after their last call.
  std::erase_if(timers_, [](const auto& t) { return t->state == Timer::State::Ended; });
  now_ = nowMs;
  updating_ = true;

  // Only timers due now take part, so those a listener starts wait for the next update.
  due_.clear();
  for (const auto& timer : timers_) {
    if (!live(*timer)) {
      timer->state = Timer::State::Ended;  // its owner has ended: dropped without a call
    } else if (timer->state == Timer::State::Waiting && timer->due <= now_ + kEpsilonMs) {
      due_.push_back(timer.get());
    }
  }
  // Already in order of creation; keep that among timers due at the same time. A repeating
  // timer's due is a sum of its periods, so "the same time" allows the same rounding.
  std::stable_sort(due_.begin(), due_.end(), [](const Timer* a, const Timer* b) {
    return std::llround(a->due / kEpsilonMs) < std::llround(b->due / kEpsilonMs);
  });
  for (Timer* timer : due_) {
    // An earlier listener may have cancelled or paused it, or ended its owner.
    if (live(*timer) && timer->state == Timer::State::Waiting) fire(*timer);
  }
  due_.clear();
  updating_ = false;
}

void Timers::fire(Timer& timer) {
  ++timer.fired;
  // Settled before the call so the listener sees its timer as it will be: ended after the last
  // firing (cancelling it then is harmless), else due again (pausing it keeps the right time).
  if (timer.iterations > 0 && timer.fired >= timer.iterations) {
    timer.state = Timer::State::Ended;
  } else {
    timer.due += timer.delay;
  }
  if (!timer.listener) return;
  const TimerEvent event{TimerHandle{timer.id}, timer.fired, now_};
  guarded("timer", [&] { timer.listener(event); });
}

bool Timers::live(const Timer& timer) const {
  return timer.state != Timer::State::Ended && (!timer.owned || timer.owner.alive());
}

Timers::Timer* Timers::find(TimerHandle handle) const {
  const auto it = std::lower_bound(timers_.begin(), timers_.end(), handle.id,
                                   [](const auto& t, std::uint64_t id) { return t->id < id; });
  return it != timers_.end() && (*it)->id == handle.id ? it->get() : nullptr;
}

}  // namespace platform
