#pragma once
// The placeholder sounds' samples: mono, 16 bits, the same every run.
#include <cstdint>
#include <vector>

#include "plan.hpp"

namespace sndgen {

std::vector<std::int16_t> synthesize(const SoundPlan& plan, int sampleRate);

}  // namespace sndgen
