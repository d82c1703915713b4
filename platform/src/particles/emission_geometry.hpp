#pragma once
// Headings (0° up, clockwise) and where in its emission shape a particle appears.
#include "platform/geometry.hpp"
#include "platform/particles/particle_type.hpp"
#include "particles/particle_random.hpp"

namespace platform {

// The unit vector of a heading; screen y grows downwards.
Point headingVector(double degrees);
// The heading of a velocity; `fallback` when it is still.
double headingOf(double vx, double vy, double fallback);
// An offset from the emitter, drawn evenly over the shape aimed along `directionDegrees`.
Point emissionOffset(const EmissionShape& shape, double directionDegrees, ParticleRandom& random);

}  // namespace platform
