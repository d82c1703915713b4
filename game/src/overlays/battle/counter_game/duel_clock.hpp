#pragma once
// The tap duel's clock at the bottom of the screen: the whole seconds left and, to their right,
// "." with two digits, as the attack mini-game shows its clock; over them two timer bars across
// the screen whose bright neon copies shrink towards the centre as the time runs out and
// redden over the duel's 5000 ms.
#include <array>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class CounterGameOverlay;

class DuelClock {
 public:
  explicit DuelClock(CounterGameOverlay& overlay) : overlay_(overlay) {}

  // In `parent` (at the content's origin), showing the full time; the bars begin to redden.
  void build(platform::Group& parent);
  // The time left: the texts, the bright bars' width, the warning colours and growth.
  void show(double remainingMs);

  // --- what tests read; null before build()
  platform::Text* seconds() const { return seconds_.get(); }
  platform::Text* fraction() const { return fraction_.get(); }
  // The two bright bars, upper then lower.
  const std::array<platform::Ref<platform::Image>, 2>& bars() const { return bars_; }

 private:
  CounterGameOverlay& overlay_;
  platform::Ref<platform::Text> seconds_;
  platform::Ref<platform::Text> fraction_;
  std::array<platform::Ref<platform::Image>, 2> bars_{};
  int stage_ = 0;  // the clock's warning shown so far
};

}  // namespace vostrel::overlays
