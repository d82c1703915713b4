#pragma once
// Emitter: a display group that gives birth to particles and holds them as its children.
//
// Particles are Images in the emitter's own coordinates, drawn by the fast image path, and
// reused: a particle that ends is hidden and waits for the next birth. The emitter sits at its
// x, y in its parent; its direction aims the emission without turning the group, so weight
// still pulls down. Scaling the group stretches its particles. Moving it leaves the living
// particles where they are unless `particlesFollow` is set; inserting it into another group
// takes them along alive.
//
// Emitters come from Particles::createEmitter and only it moves them on. Removing the emitter
// or any group above it ends it and its particles at once; the system then forgets it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/display/group.hpp"
#include "platform/particles/particle_type.hpp"

namespace platform {

class Particles;
class ParticleRandom;
struct ParticleSurroundings;
struct ParticleWorld;

struct EmitterOptions {
  double x = 0, y = 0;           // in the parent group
  double direction = 0;          // of emission: degrees, 0 up, 90 right, 180 down
  bool loop = true;              // once every emission has run its course, start over
  bool particlesFollow = false;  // the living particles move with the emitter
  std::size_t maxParticles = 1000;  // alive at once; births past it are skipped
};

class Emitter final : public Group {
 public:
  // Only the particle system makes emitters.
  class Key {
    Key() = default;
    friend class Particles;
  };
  Emitter(Key, EmitterOptions options);
  ~Emitter() override;

  void attach(std::shared_ptr<const ParticleType> type, Emission emission);
  void detachAll();

  // Starts from the first moment of every emission; does nothing while running.
  void start();
  // No more births; the living particles live out their lives.
  void stop();
  bool running() const;
  // Ends every living particle now; the emitter keeps running if it was.
  void killParticles();

  double direction() const;
  void setDirection(double degrees);
  void moveTo(double toX, double toY) {
    x = toX;
    y = toY;
  }

  std::size_t liveParticles() const;
  std::uint64_t born() const;  // particles born since the emitter was made

 private:
  friend class Particles;
  void advance(double deltaMs, ParticleWorld& world);
  void emitDuring(double deltaMs, ParticleRandom& random, const ParticleSurroundings& around);
  void giveBirth(const ParticleType& type, double ageMs, ParticleRandom& random,
                 const ParticleSurroundings& around);

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
