#pragma once
// The scene's tasks and timers, all tied to one owner: ending it cancels every timer and makes
// every queued task inert, so nothing started by a battle reaches it after its exit.
#include <functional>

#include "platform/lifetime.hpp"
#include "platform/timer.hpp"
#include "util/scheduler.hpp"

namespace vostrel::battle {

class OwnedTasks {
 public:
  OwnedTasks(Scheduler& scheduler, platform::Timers& timers)
      : scheduler_(scheduler), timers_(timers) {}
  OwnedTasks(const OwnedTasks&) = delete;
  OwnedTasks& operator=(const OwnedTasks&) = delete;
  ~OwnedTasks() { end(); }

  // On a later tick of the loop, unless the owner has ended by then.
  void later(std::function<void()> task);
  // After `ms`, `iterations` times (<= 0: until cancelled).
  platform::TimerHandle after(double ms, std::function<void()> task, int iterations = 1);
  void cancel(platform::TimerHandle handle) { timers_.cancel(handle); }
  // Cancels everything owned; later calls do nothing.
  void end();
  bool ended() const { return lifetime_.ended(); }
  Scheduler& scheduler() { return scheduler_; }

 private:
  Scheduler& scheduler_;
  platform::Timers& timers_;
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::battle
