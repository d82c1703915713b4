/*
 * Sets up the turning light beams as a particle effect: shining adds a layer, defines the beam
 * type in the kit and ties an idle emitter to it, which the layer's start and stop then control.
 */
#include "fx/shining.hpp"

#include "core/colors.hpp"
#include "fx/temp_name.hpp"

namespace vostrel::fx {
namespace {

constexpr const char* kBeamPath = "assets/fx/beam.png";

platform::ParticleType beam(std::shared_ptr<const platform::Texture> texture) {
  platform::ParticleType type;
  if (texture) type.frames.push_back(std::move(texture));
  type.width = 128;
  type.height = 32;
  type.anchorX = 0;  // the beam turns about its left end
  type.speed = 0;
  type.weight = 0;
  type.alpha = 0;
  type.fadeInSpeed = 1;
  type.fadeOutSpeed = -1;
  type.fadeOutDelayMs = 1000;
  // At 13 beams a second, a life of 3000 ms means about 39 are alive at once.
  type.lifeMs = 3000;
  type.color = platform::Color::hex(colors::yellow);
  type.scale = {2, 1.5};
  type.rotation = {0, 360};
  type.spin = 10;
  type.shape = platform::EmissionShape::point();
  type.killOutside = false;
  type.blendMode = platform::BlendMode::Add;
  return type;
}

}  // namespace

void ShiningLayer::start() {
  if (platform::Emitter* e = emitter_.get()) e->start();
}

void ShiningLayer::stop() {
  if (platform::Emitter* e = emitter_.get()) e->stop();
}

ShiningLayer& shining(Effects& effects, platform::Particles& particles, platform::Group& parent) {
  const std::string emitterName = createTempName();
  const std::string typeName = createTempName();
  auto& layer = parent.add<ShiningLayer>();

  // The type has to exist before attach refers to it by name. Both names are made per call, so
  // each layer gets its own emitter and type.
  particles.defineType(typeName, beam(effects.assets().packageTexture(kBeamPath)));
  platform::Emitter& emitter = particles.createEmitter(
      layer, emitterName, {.x = 0, .y = 0, .direction = 0, .loop = false});
  // Emission is long but finite: 99999 ms, about 100 seconds, or some 1300 beams.
  particles.attach(emitter, typeName, {.perSecond = 13, .durationMs = 99999, .delayMs = 0});
  layer.emitter_ = emitter;
  return layer;
}

}  // namespace vostrel::fx
