#pragma once
// Timers: delayed and repeating callbacks, stepped once a frame by the loop.
//
// Time is the loop's clock as last passed to update(). A timer fires at the first update at or
// after its due time, at most once per update, and its next due time follows on from the last
// one, so a repeating timer keeps its rhythm whatever the frame times. A timer tied to an owner
// (a screen, a display object) goes quiet once that owner has ended.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/lifetime.hpp"

namespace platform {

// Names one timer; an empty handle names none.
struct TimerHandle {
  std::uint64_t id = 0;
  bool empty() const { return id == 0; }
  friend bool operator==(TimerHandle, TimerHandle) = default;
};

struct TimerEvent {
  TimerHandle handle;
  int count;      // times fired so far, this one included, from 1
  double timeMs;  // the update's time
};

using TimerListener = std::function<void(const TimerEvent&)>;

class Timers {
 public:
  explicit Timers(double nowMs = 0);
  ~Timers();
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  // Fires `iterations` times (<= 0: until cancelled), first delayMs after now, then every
  // delayMs. A timer started inside a listener never fires in that same update.
  TimerHandle start(double delayMs, TimerListener listener, int iterations = 1, Watch owner = {});

  // Returns whether the timer was still running; an ended or empty handle is harmless.
  bool cancel(TimerHandle handle);
  // Cancels every timer tied to that owner, whether or not the owner has ended yet.
  int cancelOwnedBy(const Watch& owner);

  // Times fired so far; once a timer has ended, known until the next update.
  int fired(TimerHandle handle) const;
  // Not ended: waiting for its due time, or paused.
  bool running(TimerHandle handle) const;
  bool paused(TimerHandle handle) const;

  // A paused timer keeps the time it had left and gets it back on resume. Each returns whether
  // it changed anything.
  bool pause(TimerHandle handle);
  bool resume(TimerHandle handle);
  void pauseAll();
  void resumeAll();

  std::size_t count() const;

  void update(double nowMs);
  double now() const { return now_; }

 private:
  struct Timer;
  bool live(const Timer& timer) const;
  Timer* find(TimerHandle handle) const;
  void fire(Timer& timer);

  // In the order made, which is also the order of ids. Entries leave only at the start of an
  // update, so listeners may hold on to one while they start and cancel others.
  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<Timer*> due_;  // reused by every update
  double now_;
  std::uint64_t lastId_ = 0;
  bool updating_ = false;
};

}  // namespace platform
