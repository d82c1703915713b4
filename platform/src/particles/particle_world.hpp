#pragma once
// What an emitter needs of its system and of where it stands while it moves its particles on.
#include <vector>

#include "platform/geometry.hpp"
#include "platform/particles/force_field.hpp"
#include "particles/particle_random.hpp"

namespace platform {

struct ParticleWorld {
  ParticleRandom& random;
  Bounds screen;
  const std::vector<ForceField>& fields;
};

// A field as it acts in one emitter's coordinates.
struct FieldPush {
  Point center;      // content coordinates
  double radius = 0;
  Point accel;       // the emitter's coordinates
  int group = 0;
};

struct ParticleSurroundings {
  Affine toContent;
  double stretch = 1;  // no line grows by more than this from the emitter to the content
  Bounds screen;
  std::vector<FieldPush> pushes;
};

}  // namespace platform
