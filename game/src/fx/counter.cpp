/*
 * Rolls a number in a text from a repeating timer, with the value computed from the tick's number
 * rather than added to the last one.
 */
#include "fx/counter.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "util/util_format.hpp"

namespace vostrel::fx {
namespace {

constexpr double kLongRollMs = 1000;
constexpr int kLongRollSteps = 60;
constexpr double kShortStepMs = 30;

// 1000 ms gives 34 steps and 1001 ms gives 60; the minimum of one keeps a time of 0 from dividing
// by zero in counter().
int stepCount(double timeMs) {
  if (timeMs > kLongRollMs) return kLongRollSteps;
  return std::max(1, static_cast<int>(std::ceil(timeMs / kShortStepMs)));
}

}  // namespace

void counter(Effects& effects, CounterOptions options) {
  // With no text to write, onComplete is not called either.
  if (!options.text) return;
  const int steps = stepCount(options.time);
  const platform::Watch textAlive = options.text.watch();
  effects.runtime().timers().start(
      options.time / steps,
      [steps, o = std::move(options)](const platform::TimerEvent& event) {
        const double value = std::ceil(o.initial + (o.final - o.initial) * event.count / steps);
        o.text->setText(o.format ? o.format(value) : util::numberText(value));
        if (event.count == steps && o.onComplete) o.onComplete();
      },
      steps, textAlive);
}

}  // namespace vostrel::fx
