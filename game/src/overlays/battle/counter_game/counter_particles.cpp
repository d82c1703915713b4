#include "overlays/battle/counter_game/counter_particles.hpp"

namespace vostrel::overlays {

// Stub: the particle types and emitters come next.
void defineCounterParticles(platform::Particles&, assets::AssetManager&, const platform::Bounds&) {}

void createCounterEmitters(platform::Particles&, platform::Group&, platform::Group&) {}

void removeCounterEmitters(platform::Particles& particles) {
  for (std::string_view name : kCutinEmitters) particles.remove(name);
  particles.remove(kCounterEmitter);
  particles.remove(kFlareEmitter);
}

}  // namespace vostrel::overlays
