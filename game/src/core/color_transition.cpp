#include "core/color_transition.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vostrel {

namespace {
constexpr double kStepMs = 30;
}  // namespace

platform::TimerHandle transitionFillColor(platform::Timers& timers,
                                          platform::Ref<platform::DisplayObject> target,
                                          const ColorValue& start, const ColorValue& end,
                                          double timeMs, platform::Easing easing,
                                          std::function<void()> onComplete) {
  if (!target) return {};
  // The platform's timers take 0 iterations as "forever", so a zero time still makes one step.
  const int steps = std::max(1, static_cast<int>(std::ceil(timeMs / kStepMs)));
  if (!easing) easing = platform::easing::linear;
  const platform::Watch owner = target.watch();
  return timers.start(
      kStepMs,
      [target, start, end, steps, easing = std::move(easing),
       onComplete = std::move(onComplete)](const platform::TimerEvent& event) {
        platform::DisplayObject* object = target.get();
        if (!object) return;  // the owner watch drops the timer from here on
        const double ratio = easing(event.count, steps, 0, 1);
        object->setFillColor(blendColors(start, end, ratio));
        if (event.count == steps && onComplete) onComplete();
      },
      steps, owner);
}

}  // namespace vostrel
