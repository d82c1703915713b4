#pragma once
// A living particle: its image and what it was given at birth.
#include "platform/display/image.hpp"
#include "platform/lifetime.hpp"
#include "particles/particle_curves.hpp"

namespace platform {

// Settings copied from the type at birth, so that changing the type leaves living particles be.
struct ParticleCourse {
  double lifeMs = 0;
  RiseAndFall alpha, scale;
  double weight = 0;
  double rotation = 0;  // at birth, or the turn from the heading when aligned
  double spin = 0;
  double heading = 0;   // of emission, for an aligned particle that stands still
  double reach = 0;     // from the reference point to the farthest corner, at scale 1
  int fieldGroup = 0;
  bool alignToMotion = false;
  bool killOutside = false;
};

struct LiveParticle {
  Ref<Image> image;
  ParticleCourse course;
  double x = 0, y = 0;    // the emitter's coordinates
  double vx = 0, vy = 0;  // units a second
  double ageMs = 0;
  double alpha0 = 1, scale0 = 1;
};

}  // namespace platform
