#pragma once
// The system's draws, taken straight from the engine's 32-bit output so that a seed gives the
// same particles with any standard library.
#include <cstddef>
#include <random>

#include "platform/particles/particle_type.hpp"

namespace platform {

class ParticleRandom {
 public:
  explicit ParticleRandom(std::mt19937& engine) : engine_(engine) {}

  double unit() { return static_cast<double>(engine_()) * (1.0 / 4294967296.0); }  // [0, 1)
  double signedUnit() { return 2 * unit() - 1; }                                   // [-1, 1)
  double vary(const Varied& v) { return v.variation == 0 ? v.value : v.value + v.variation * signedUnit(); }
  std::size_t index(std::size_t count) {
    return count <= 1 ? 0 : static_cast<std::size_t>(unit() * static_cast<double>(count)) % count;
  }

 private:
  std::mt19937& engine_;
};

}  // namespace platform
