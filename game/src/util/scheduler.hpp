#pragma once
// Work that must not nest inside the current step: it runs on a later tick of the loop, in the
// order it was asked for. The game runs it on the platform's timers (0 ms: the next frame);
// tests and headless runs step a manual queue.
#include <cstddef>
#include <deque>
#include <functional>

#include "platform/timer.hpp"

namespace vostrel {

class Scheduler {
 public:
  virtual ~Scheduler() = default;
  virtual void later(std::function<void()> task) = 0;
};

class TimerScheduler : public Scheduler {
 public:
  explicit TimerScheduler(platform::Timers& timers) : timers_(timers) {}
  void later(std::function<void()> task) override;

 private:
  platform::Timers& timers_;
};

// A tick runs what was asked before it began; what those tasks ask for waits for the next.
class ManualScheduler : public Scheduler {
 public:
  void later(std::function<void()> task) override { queue_.push_back(std::move(task)); }
  // Returns how many tasks ran.
  std::size_t tick();
  // Ticks until nothing is left or `maxTicks` have run; returns the ticks run.
  std::size_t settle(std::size_t maxTicks = kSettleLimit);
  std::size_t pending() const { return queue_.size(); }

  static constexpr std::size_t kSettleLimit = 10000;

 private:
  std::deque<std::function<void()>> queue_;
};

}  // namespace vostrel
