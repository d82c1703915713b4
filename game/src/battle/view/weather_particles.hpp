#pragma once
// The particle types of the battle weather, as the platform's particle system takes them.
//
// How each weather setting becomes a ParticleType field:
//   image, image size          frames (one picked at random per particle), width, height
//   speed, direction spread    speed; direction (0 ± spread, added to the emitter's)
//   turned along motion        alignToMotion
//   takes emitter rotation     inheritDirection
//   alpha; fade in             alpha; fadeInSpeed
//   fade out after delay       fadeOutSpeed, fadeOutDelayMs
//   scale; scale in, up to     scale; growSpeed, growLimit
//   weight; rotation, spin     weight; rotation (value ± spread), spin
//   shape code, radius         1: a disc of that radius round the emitter; 3: a line across
//                              the emission, twice the radius long (splats along the ground)
//   removed off screen         killOutside
//   lifetime, blend, colour    lifeMs, blendMode (screen, additive), color
//   reference y 0              anchorY 0: a particle hangs from its top edge
//   group                      fieldGroup: 1 is pushed by the wind field, 99 never
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/color.hpp"
#include "platform/display/texture.hpp"
#include "platform/particles/particle_type.hpp"

namespace vostrel::battle {

// A particle picture by its package path ("assets/fx/rain.png") at its drawn size.
using ParticleTexture =
    std::function<std::shared_ptr<const platform::Texture>(const std::string& path, double width, double height)>;

inline constexpr int kWindGroup = 1;
inline constexpr int kStillGroup = 99;

platform::ParticleType rainType(const ParticleTexture& texture);
platform::ParticleType rainDistanceType(const ParticleTexture& texture);
platform::ParticleType splatsType(const ParticleTexture& texture);
platform::ParticleType screenDropsType(const ParticleTexture& texture);
platform::ParticleType snowType(const ParticleTexture& texture, platform::Color colour);
platform::ParticleType snowCloseType(const ParticleTexture& texture, platform::Color colour);
platform::ParticleType snowFlakeType(const ParticleTexture& texture, platform::Color colour);
platform::ParticleType fogFloorType(const ParticleTexture& texture);  // "Fog1" for fog
platform::ParticleType fogAirType(const ParticleTexture& texture);    // "Fog2" for fog
platform::ParticleType dustFloorType(const ParticleTexture& texture, platform::Color colour);  // "Fog1" for dust
platform::ParticleType dustAirType(const ParticleTexture& texture, platform::Color colour);    // "Fog2" for dust

}  // namespace vostrel::battle
