#pragma once
// The game's own easing curves, beside the platform's: two swings for endless tweens, a
// jitter, and the spring curve under its tween names.
#include <cstdint>

#include "platform/easing.hpp"
#include "core/random.hpp"
#include "util/spring_easing.hpp"

namespace vostrel {

// start + cos(2pi (tMax - t + 1) / tMax) * delta: one full swing around start, by up to delta,
// per run; meant for endless repetition. sinSwing is the same with the sine.
double cosSwing(double t, double tMax, double start, double delta);
double sinSwing(double t, double tMax, double start, double delta);

// A curve that ignores the time: start + (a + b + c) / 3 * delta / 100 with three fresh whole
// numbers from 0 to 100 at each call, so it jumps about between start and start + delta, most
// often near the middle. Draws from `random`, which must outlive the curve.
platform::Easing randomJitter(Random& random);

// The maker of spring curves with other options; "inOutSpring" is the one with the defaults.
inline platform::Easing inOutSpringCustom(SpringOptions options = {}) {
  return springEasing(options);
}

// Names them "cos", "sin", "random" and "inOutSpring". The curves are the process's, named
// once at the start, and outlive any one game: "random" draws from a generator of its own,
// seeded with `seed` (the start-up derives it from its streams' seed). A later call changes
// nothing, so "random" keeps its first seed's sequence; it logs "WARN" and answers false.
bool registerGameEasings(std::uint32_t seed);

}  // namespace vostrel
