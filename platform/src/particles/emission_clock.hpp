#pragma once
// When one emission gives birth, on the emitter's clock (ms since it started).
#include <cstddef>
#include <vector>

#include "platform/particles/particle_type.hpp"

namespace platform {

// Appends the birth times within [fromMs, toMs) and moves `untilNextMs` on: the sending time
// still to pass before the next birth (0 at the start, so the first birth comes at once).
// Keeps only the latest `budget` births when there are more.
void birthTimes(const Emission& emission, double& untilNextMs, double fromMs, double toMs,
                std::size_t budget, std::vector<double>& out);

}  // namespace platform
