/*
 * Ties queued tasks and timers to one lifetime, so a task that comes due after the end finds its
 * owner gone and is skipped.
 */
#include "battle/control/owned_tasks.hpp"

#include <utility>

namespace vostrel::battle {

void OwnedTasks::later(std::function<void()> task) {
  if (ended()) return;
  scheduler_.later([alive = lifetime_.watch(), task = std::move(task)] {
    if (alive.alive()) task();
  });
}

platform::TimerHandle OwnedTasks::after(double ms, std::function<void()> task, int iterations) {
  // An ended owner gets an empty handle and no timer starts.
  if (ended()) return {};
  return timers_.start(
      ms, [task = std::move(task)](const platform::TimerEvent&) { task(); }, iterations,
      lifetime_.watch());
}

void OwnedTasks::end() {
  if (ended()) return;
  timers_.cancelOwnedBy(lifetime_.watch());
  lifetime_.end();
}

}  // namespace vostrel::battle
