#pragma once
// The particles drifting up over the home map's city: one looping, invisible emitter
// "SnowFlake" at the bottom centre, turned upside down, in the layer it is given. The Game's
// scene change clears every particle.
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"
#include "platform/particles/particles.hpp"

namespace vostrel::scenes::home {

inline constexpr const char* kSnowEmitter = "SnowFlake";

// Defines the particle type, makes the emitter in `layer` and starts it.
void startSnow(platform::Particles& particles, platform::Group& layer,
               const platform::Bounds& screen);

}  // namespace vostrel::scenes::home
