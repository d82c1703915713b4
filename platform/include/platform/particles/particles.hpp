#pragma once
// Particles: the particle system of one runtime, for weather and effects. It holds named
// particle types, named emitters and named force fields, and moves every emitter on when
// update() is called, which the game does from its frame handler (or through
// updateEachFrame). Whoever makes the system owns it; there is no global one.
//
// Names in use are replaced: defining a type again changes its settings in place, creating an
// emitter or field again removes the old one. Names never created are ignored by start, stop
// and remove. Randomness comes from one seeded generator, so a run repeats exactly.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.hpp"
#include "platform/geometry.hpp"
#include "platform/lifetime.hpp"
#include "platform/particles/emitter.hpp"
#include "platform/particles/force_field.hpp"
#include "platform/particles/particle_type.hpp"

namespace platform {

class Particles {
 public:
  explicit Particles(std::uint32_t seed = 1);
  // Draws from the caller's generator, which must outlive the system.
  explicit Particles(std::mt19937& random);
  // Removes the emitters it made, with their particles.
  ~Particles();
  Particles(const Particles&) = delete;
  Particles& operator=(const Particles&) = delete;

  // --- types ---
  // Emitters the type is attached to use the new settings for the particles born from now on.
  ParticleType& defineType(const std::string& name, ParticleType type);
  ParticleType* findType(std::string_view name);

  // --- emitters ---
  // A new idle emitter on top of `parent`'s children.
  Emitter& createEmitter(Group& parent, const std::string& name, EmitterOptions options = {});
  Emitter* findEmitter(std::string_view name);
  // False, with a warning, when the emitter or the type is unknown.
  bool attach(std::string_view emitterName, std::string_view typeName, Emission emission);
  bool attach(Emitter& emitter, std::string_view typeName, Emission emission);
  void start(std::string_view emitterName);
  void stop(std::string_view emitterName);
  // The emitter and its particles leave the display at once.
  void remove(std::string_view emitterName);
  // Every emitter with its particles, and every field. Types stay defined.
  void clear();
  std::size_t emitterCount();
  std::size_t liveParticles();

  // --- force fields ---
  void setField(const std::string& name, ForceField field);
  void removeField(std::string_view name);

  // Where particles marked killOutside may be, in content coordinates; 480×320 at first.
  void setScreenBounds(Bounds bounds) { screen_ = bounds; }
  const Bounds& screenBounds() const { return screen_; }

  // --- time ---
  // Births, motion, fades and deaths for deltaMs milliseconds.
  void update(double deltaMs);
  // Calls update with every frame's delta until `owner` ends, or this system does.
  ListenerId updateEachFrame(Events& events, Watch owner = {});

 private:
  struct NamedEmitter {
    std::string name;
    Ref<Emitter> emitter;
  };
  struct NamedField {
    std::string name;
    ForceField field;
  };

  void forgetRemoved();

  std::mt19937 ownEngine_;
  std::mt19937* engine_;
  std::map<std::string, std::shared_ptr<ParticleType>, std::less<>> types_;
  std::vector<NamedEmitter> emitters_;
  std::vector<NamedField> fields_;
  Bounds screen_{0, 0, 480, 320};
  Lifetime lifetime_;
};

}  // namespace platform
