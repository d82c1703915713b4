#pragma once
// Moving a particle on by a stretch of time and showing it.
#include "platform/display/object.hpp"
#include "particles/particle_state.hpp"
#include "particles/particle_world.hpp"

namespace platform {

// The surroundings of an emitter's particles this step.
ParticleSurroundings surroundingsOf(const DisplayObject& emitter, const ParticleWorld& world);
// False once the particle is over (its life, its fade or its shrink has run out, it has left
// the screen when it must not, or its image is gone); otherwise its image shows the new state.
bool advanceParticle(LiveParticle& particle, double ms, const ParticleSurroundings& around);

}  // namespace platform
