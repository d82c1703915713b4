#pragma once
// Fading an object's fill from one colour to another in 30 ms steps.
#include <functional>

#include "core/colors.hpp"
#include "platform/display/object.hpp"
#include "platform/easing.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"

namespace vostrel {

// Sets the target's fill every 30 ms, ceil(timeMs / 30) times (at least once), to
// blendColors(start, end, easing(n, steps, 0, 1)) at step n; the start colour itself is never
// set, and the last step lands on the end colour. onComplete runs after the last step. Once
// the target has left the display the transition stops quietly, without onComplete. Cancelling
// the returned timer (empty for no target) stops it where it is, also without onComplete. The
// easing defaults to linear.
platform::TimerHandle transitionFillColor(platform::Timers& timers,
                                          platform::Ref<platform::DisplayObject> target,
                                          const ColorValue& start, const ColorValue& end,
                                          double timeMs, platform::Easing easing = {},
                                          std::function<void()> onComplete = {});

}  // namespace vostrel
