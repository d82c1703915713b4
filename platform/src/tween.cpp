#include "platform/tween.hpp"

#include <algorithm>
#include <cmath>

#include "platform/guard.hpp"
#include "platform/log.hpp"

namespace platform {
namespace {

// Stepped frame times (k * 1000 / 30) carry rounding; a run due within this counts as due.
constexpr double kEpsilonMs = 1e-6;

// A property of the target, or a value reached through a track's accessors (game code, so
// they run guarded).
struct Channel {
  Property property;
  double start;  // `to`: read when the tween starts
  double end;
  std::function<double()> get{};
  std::function<void(double)> set{};

  double read(const DisplayObject& target) const { return set ? get() : target.property(property); }
  void write(DisplayObject& target, double value) const {
    if (set) {
      set(value);
    } else {
      target.setProperty(property, value);
    }
  }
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
  bool ofValues = false;  // toValues(): errors come from the tracks' accessors
  Phase phase = Phase::Waiting;
  double startAt = 0;
  double runStart = 0;
  int runsDone = 0;
};

Tweens::Tweens(double nowMs) : now_(nowMs) {}
Tweens::~Tweens() = default;

TweenHandle Tweens::to(DisplayObject& target, TweenValues values, TweenOptions options) {
  Tween& tween = add(target, std::move(options), false);
  tween.channels.reserve(values.size());
  // The start is read once the delay is over.
  for (const auto& [property, value] : values) tween.channels.push_back({property, 0, value});
  return TweenHandle{tween.id};
}

TweenHandle Tweens::from(DisplayObject& target, TweenValues values, TweenOptions options) {
  Tween& tween = add(target, std::move(options), true);
  tween.channels.reserve(values.size());
  // Aims at where the object is now.
  for (const auto& [property, value] : values) {
    tween.channels.push_back({property, value, target.property(property)});
  }
  return TweenHandle{tween.id};
}

TweenHandle Tweens::toValues(DisplayObject& owner, std::vector<ValueTrack> tracks,
                             TweenOptions options) {
  Tween& tween = add(owner, std::move(options), false);
  tween.ofValues = true;
  tween.channels.reserve(tracks.size());
  for (ValueTrack& track : tracks) {
    if (!track.get || !track.set) {
      log("ERROR", "value tween track without a getter or a setter: left out");
      continue;
    }
    tween.channels.push_back(
        {Property::X, 0, track.target, std::move(track.get), std::move(track.set)});
  }
  return TweenHandle{tween.id};
}

Tweens::Tween& Tweens::add(DisplayObject& target, TweenOptions options, bool reversed) {
  if (!options.easing) options.easing = easing::linear;
  auto tween = std::make_unique<Tween>();
  tween->id = ++lastId_;
  tween->target = target;
  tween->reversed = reversed;
  tween->startAt = now_ + std::max(options.delay, 0.0);
  tween->options = std::move(options);
  tweens_.push_back(std::move(tween));
  return *tweens_.back();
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
    if (!begin(tween, *target)) {
      tween.phase = Tween::Phase::Ended;
      return;
    }
    runCallback("tween onStart", tween.options.onStart, *target);
    if (!live(tween)) return;
  }
  advance(tween, *target);
}

bool Tweens::begin(Tween& tween, DisplayObject& target) {
  tween.phase = Tween::Phase::Running;
  tween.runStart = tween.startAt;
  return guarded(tween.ofValues ? "tween value" : "tween start", [&] {
    for (Channel& channel : tween.channels) {
      if (tween.reversed) {
        channel.write(target, channel.start);
      } else {
        channel.start = channel.read(target);
      }
    }
    return true;
  });
}

void Tweens::advance(Tween& tween, DisplayObject& target) {
  const double elapsed = now_ - tween.runStart;
  const double time = tween.options.time;
  if (elapsed >= time - kEpsilonMs) {
    finishRun(tween, target);
    return;
  }
  // Custom curves and size setters are game code and may throw; such a tween cannot go on.
  const bool applied = guarded(tween.ofValues ? "tween value" : "tween easing", [&] {
    for (const Channel& channel : tween.channels) {
      channel.write(target, tween.options.easing(elapsed, time, channel.start,
                                                 channel.end - channel.start));
    }
    return true;
  });
  if (!applied) tween.phase = Tween::Phase::Ended;
}

void Tweens::finishRun(Tween& tween, DisplayObject& target) {
  const double time = tween.options.time;
  // The curve's own end, so a curve that comes back to its start loops without a jump.
  const bool applied = guarded(tween.ofValues ? "tween value" : "tween easing", [&] {
    for (const Channel& channel : tween.channels) {
      const double delta = channel.end - channel.start;
      const double value = tween.options.easing(time, time, channel.start, delta);
      channel.write(target, std::isfinite(value) ? value : channel.end);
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
    // After the handler, so it never receives a freed object (off any stage, removal frees at
    // once); through the Ref, because the handler may have removed the target itself.
    if (tween.options.cleanUp) {
      if (DisplayObject* still = tween.target.get()) still->removeSelf();
    }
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
