#include "battle/view/turn_view_context.hpp"

#include <utility>

namespace vostrel::battle {

void afterMs(const TurnViewContext& context, double ms, Completion done) {
  context.effects.runtime().timers().start(
      ms, [done = std::move(done)](const platform::TimerEvent&) { done(); }, 1,
      context.owner.watch());
}

}  // namespace vostrel::battle
