/*
 * Ties delayed steps, running effects and shown objects to one life, which cancelAll ends as a
 * whole.
 */
#include "battle/view/look_owner.hpp"

#include <utility>

namespace vostrel::battle {

Completion LookOwner::guard(Completion done) const {
  // Watches the life of this moment, so a step guarded before cancelAll stays quiet in the next
  // life too.
  return [alive = watch(), done = std::move(done)] {
    if (alive.alive()) done();
  };
}

std::function<void()> LookOwner::guard(std::function<void()> step) const {
  return [alive = watch(), step = std::move(step)] {
    if (alive.alive() && step) step();
  };
}

void LookOwner::cancelAll() {
  // Ended first, so guarded steps set off by the stops and removals below do nothing.
  life_->end();
  life_ = std::make_unique<platform::Lifetime>();
  // The list is emptied before the calls, so a stop that reaches this owner again does not change
  // the list being walked.
  for (const auto& [id, stop] : std::exchange(stops_, {})) stop();
  for (const auto& effect : std::exchange(effects_, {})) {
    if (fx::PostEffect* running = effect.get()) fx::endPostEffect(*running);
  }
  for (const auto& object : std::exchange(objects_, {})) {
    if (platform::DisplayObject* shown = object.get()) shown->removeSelf();
  }
}

}  // namespace vostrel::battle
