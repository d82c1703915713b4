/*
 * Runs postponed tasks through protectedCall, so one that throws is logged and those after it
 * still run.
 */
#include "util/scheduler.hpp"

#include <utility>

#include "util/patches_assert.hpp"

namespace vostrel {

void TimerScheduler::later(std::function<void()> task) {
  timers_.start(0, [task = std::move(task)](const platform::TimerEvent&) { protectedCall(task); });
}

std::size_t ManualScheduler::tick() {
  std::size_t count = queue_.size();
  const std::size_t ran = count;
  while (count-- > 0) {
    // Taken off the queue before it runs, because the task may itself call later() and change the
    // queue.
    std::function<void()> task = std::move(queue_.front());
    queue_.pop_front();
    protectedCall(task);
  }
  return ran;
}

std::size_t ManualScheduler::settle(std::size_t maxTicks) {
  std::size_t ticks = 0;
  // The limit ends the loop when tasks keep asking for more tasks.
  while (!queue_.empty() && ticks < maxTicks) {
    tick();
    ++ticks;
  }
  return ticks;
}

}  // namespace vostrel
