#pragma once
// The spring curve: a quick quartic ease-in up to an inflection, then an exponential ease-out.
// Registered with the platform's easing curves as "inOutSpring".
#include "platform/easing.hpp"

namespace vostrel {

struct SpringOptions {
  double inflectX = 0.075;  // share of the time spent easing in
  double inflectY = 0.2;    // share of the change reached by then
  double decay = 12;        // rate of the ease-out
};

// The curve at progress p (0..1). With the defaults it ends at about 0.99935, not at 1.
double springCurve(double p, const SpringOptions& options = {});

// An easing function (t, tMax, start, delta) with these options.
platform::Easing springEasing(SpringOptions options = {});

// Adds "inOutSpring" to the platform's named curves.
void registerSpringEasing();

}  // namespace vostrel
