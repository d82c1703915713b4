#include "platform/tween.hpp"

#include <algorithm>
#include <cmath>

#include "platform/guard.hpp"
#include "platform/log.hpp"

namespace platform {
namespace {

// Stepped frame times (k * 1000 / 30) carry rounding; a run due within this counts as due.
constexpr double kEpsilonMs = 1e-6;

struct Channel {
  Property property;
  double start;  // `to`: read when the tween starts
  double end;
};

void runCallback(const char* context, const TweenCallback& callback, DisplayObject& target) {
  if (callback) guarded(context, [&] { callback(target); });
}

}  // namespace

struct Tweens::Tween {
  enum class Phase { Waiting, Running, Ended };

  std::uint64_t id = 0;
  Ref<DisplayObject> target;
  std::vector<Channel> channels;
  TweenOptions options;
  bool reversed = false;  // from(): the channels were filled at creation
  Phase phase = Phase::Waiting;
  double startAt = 0;
  double runStart = 0;
  int runsDone = 0;
};

Tweens::Tweens(double nowMs) : now_(nowMs) {}
Tweens::~Tweens() = default;

TweenHandle Tweens::to(DisplayObject& target, TweenValues values, TweenOptions options) {
  return add(target, std::move(values), std::move(options), false);
}

TweenHandle Tweens::from(DisplayObject& target, TweenValues values, TweenOptions options) {
  return add(target, std::move(values), std::move(options), true);
}

TweenHandle Tweens::add(DisplayObject& target, TweenValues values, TweenOptions options,
                        bool reversed) {
  if (!options.easing) options.easing = easing::linear;
  auto tween = std::make_unique<Tween>();
  tween->id = ++lastId_;
  tween->target = target;
  tween->reversed = reversed;
  tween->startAt = now_ + std::max(options.delay, 0.0);
  tween->options = std::move(options);
  tween->channels.reserve(values.size());
  for (const auto& [property, value] : values) {
    // from() aims at where the object is now; to() reads its start once the delay is over.
    const double now = target.property(property);
    tween->channels.push_back(reversed ? Channel{property, value, now}
                                       : Channel{property, 0, value});
  }
  const TweenHandle handle{tween->id};
  tweens_.push_back(std::move(tween));
  return handle;
}

bool Tweens::cancel(TweenHandle handle) {
  if (handle.empty()) {
    log("ERROR", "tween cancel without a tween: nothing cancelled");
    return false;
  }
  Tween* tween = find(handle);
  if (!tween || !live(*tween)) {
    log("WARN", "tween cancel of a tween that has ended: nothing cancelled");
    return false;
  }
  stop(*tween);
  return true;
}

int Tweens::cancel(const DisplayObject& target) {
  int cancelled = 0;
  // onCancel may add tweens; those are not ours to cancel.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_[i];
    if (live(tween) && tween.target.get() == &target) {
      stop(tween);
      ++cancelled;
    }
  }
  return cancelled;
}

int Tweens::cancelTag(std::string_view tag) {
  // Untagged tweens share the empty tag; cancelling by it would cancel them all.
  if (tag.empty()) {
    log("ERROR", "tween cancel with an empty tag: nothing cancelled");
    return 0;
  }
  int cancelled = 0;
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_[i];
    if (live(tween) && tween.options.tag == tag) {
      stop(tween);
      ++cancelled;
    }
  }
  return cancelled;
}

bool Tweens::running(TweenHandle handle) const {
  const Tween* tween = find(handle);
  return tween && live(*tween);
}

std::size_t Tweens::count() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [this](const auto& t) { return live(*t); }));
}

void Tweens::update(double nowMs) {
  if (updating_) {
    log("ERROR", "tween update called from inside a tween update: ignored");
    return;
  }
  now_ = nowMs;
  updating_ = true;
  // Tweens added by callbacks wait for the next update.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) step(*tweens_[i]);
  updating_ = false;
  std::erase_if(tweens_, [this](const auto& t) { return !live(*t); });
}

void Tweens::step(Tween& tween) {
  if (tween.phase == Tween::Phase::Ended) return;
  DisplayObject* target = tween.target.get();
  if (!target) {
    tween.phase = Tween::Phase::Ended;
    return;
  }
  if (tween.phase == Tween::Phase::Waiting) {
    if (now_ < tween.startAt - kEpsilonMs) return;
    begin(tween, *target);
    runCallback("tween onStart", tween.options.onStart, *target);
    if (!live(tween)) return;
  }
  advance(tween, *target);
}

void Tweens::begin(Tween& tween, DisplayObject& target) {
  tween.phase = Tween::Phase::Running;
  tween.runStart = tween.startAt;
  for (Channel& channel : tween.channels) {
    if (tween.reversed) {
      target.setProperty(channel.property, channel.start);
    } else {
      channel.start = target.property(channel.property);
    }
  }
}

void Tweens::advance(Tween& tween, DisplayObject& target) {
  const double elapsed = now_ - tween.runStart;
  const double time = tween.options.time;
  if (elapsed >= time - kEpsilonMs) {
    finishRun(tween, target);
    return;
  }
  // Custom curves and size setters are game code and may throw; such a tween cannot go on.
  const bool applied = guarded("tween easing", [&] {
    for (const Channel& channel : tween.channels) {
      target.setProperty(channel.property, tween.options.easing(elapsed, time, channel.start,
                                                                channel.end - channel.start));
    }
    return true;
  });
  if (!applied) tween.phase = Tween::Phase::Ended;
}

void Tweens::finishRun(Tween& tween, DisplayObject& target) {
  const double time = tween.options.time;
  // The curve's own end, so a curve that comes back to its start loops without a jump.
  const bool applied = guarded("tween easing", [&] {
    for (const Channel& channel : tween.channels) {
      const double delta = channel.end - channel.start;
      const double value = tween.options.easing(time, time, channel.start, delta);
      target.setProperty(channel.property, std::isfinite(value) ? value : channel.end);
    }
    return true;
  });
  if (!applied) {
    tween.phase = Tween::Phase::Ended;
    return;
  }
  ++tween.runsDone;
  const int iterations = tween.options.iterations;
  if (iterations > 0 && tween.runsDone >= iterations) {
    tween.phase = Tween::Phase::Ended;
    runCallback("tween onComplete", tween.options.onComplete, target);
    return;
  }
  // The next run follows on from this one's end, unless the frame has already passed that too
  // (a stall, or runs shorter than a frame): then it restarts now instead of replaying the
  // backlog.
  tween.runStart += std::max(time, 0.0);
  if (now_ - tween.runStart >= time - kEpsilonMs) tween.runStart = now_;
  runCallback("tween onRepeat", tween.options.onRepeat, target);
}

void Tweens::stop(Tween& tween) {
  tween.phase = Tween::Phase::Ended;
  if (DisplayObject* target = tween.target.get()) {
    runCallback("tween onCancel", tween.options.onCancel, *target);
  }
}

bool Tweens::live(const Tween& tween) const {
  return tween.phase != Tween::Phase::Ended && tween.target;
}

Tweens::Tween* Tweens::find(TweenHandle handle) const {
  const auto it = std::lower_bound(tweens_.begin(), tweens_.end(), handle.id,
                                   [](const auto& t, std::uint64_t id) { return t->id < id; });
  return it != tweens_.end() && (*it)->id == handle.id ? it->get() : nullptr;
}

}  // namespace platform
