#pragma once
// The number roller: a text counts from one number to another in even steps, as the mission
// result rolls up its cash and bonus, and the cash pop-up its total.
#include <functional>
#include <string>

#include "fx/effects.hpp"
#include "platform/display/text.hpp"

namespace vostrel::fx {

struct CounterOptions {
  // Initialised so that designated initialisers may leave any of them out.
  platform::Ref<platform::Text> text{};  // written at every step
  double initial = 0;
  double final = 0;
  double time = 2000;  // ms from the call to the last step
  // The text of each value; without it the number is written as it is.
  std::function<std::string(double)> format{};
  std::function<void()> onComplete{};  // right after the last value is written
};

// 60 steps over `time` above one second, else one step per started 30 ms (at least one); step
// k of S writes the ceiling of initial + (final - initial) * k / S, so the last one writes
// `final`. It cannot be stopped, but it goes quiet, onComplete and all, once its text is gone.
void counter(Effects& effects, CounterOptions options);

}  // namespace vostrel::fx
