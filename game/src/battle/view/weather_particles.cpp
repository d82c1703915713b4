/*
 * Builds the particle settings for rain, snow, fog and dust. Each builder starts from a shared
 * helper that loads the pictures and sets the common fields, then sets what makes its own type
 * different; fields it leaves alone keep the ParticleType defaults. Nothing is stored here: the
 * caller supplies the texture callback and, for snow and dust, the colour, and registers the
 * returned value under a name. The field group decides whether the wind field moves a type.
 */
#include "battle/view/weather_particles.hpp"

namespace vostrel::battle {
namespace {

using platform::BlendMode;
using platform::EmissionShape;
using platform::ParticleType;

constexpr double kCircleShape = 600;
constexpr platform::Color kRainColour{0.7, 0.7, 0.8, 1};

// Asks the callback for each path at the same size, so all frames of a type share one width and
// height.
ParticleType base(const ParticleTexture& texture, const std::vector<std::string>& paths, double w, double h) {
  ParticleType t;
  for (const std::string& p : paths) t.frames.push_back(texture(p, w, h));
  t.width = w;
  t.height = h;
  return t;
}

// Particles start at alpha 0, so they show only through the fade-in speed, which each caller has
// to set along with the fade-out speed. The fade-out begins at 3000 of 6000 ms, leaving half the
// life for each. No field group is set here; the dust types add theirs.
ParticleType fogLike(const ParticleTexture& texture, const std::string& path, double w, double h) {
  ParticleType t = base(texture, {path}, w, h);
  t.speed = {0, 5};
  t.alpha = 0;
  t.fadeOutDelayMs = 3000;
  t.scale = {1, 0.2};
  t.shape = EmissionShape::circle(kCircleShape);
  t.lifeMs = 6000;
  t.blendMode = BlendMode::Screen;
  return t;
}

}  // namespace

ParticleType rainType(const ParticleTexture& texture) {
  ParticleType t = base(texture, {"assets/fx/rain.png"}, 128, 128);
  t.speed = {1000, 200};
  // No spread, so the drops follow the emitter's -170 exactly, and turning along the motion keeps
  // the streaks in line with their fall.
  t.direction = {0, 0};
  t.alignToMotion = t.inheritDirection = true;
  t.alpha = 0.7;
  t.fadeInSpeed = 2;
  t.fadeOutSpeed = -0.75;
  t.scale = {0.75, 0.25};
  t.shape = EmissionShape::circle(kCircleShape);
  t.lifeMs = 600;
  t.blendMode = BlendMode::Screen;
  t.color = kRainColour;
  t.anchorY = 0;
  t.fieldGroup = kWindGroup;
  return t;
}

// A second layer for the same emitter as rainType: half the picture size, fainter, slower and born
// in a disc of half the radius. Its spread of 5 around the emitter's -170 gives directions from
// -175 to -165.
ParticleType rainDistanceType(const ParticleTexture& texture) {
  ParticleType t = base(texture, {"assets/fx/rain.png"}, 64, 64);
  t.speed = {900, 150};
  t.direction = {0, 5};
  t.alignToMotion = t.inheritDirection = true;
  t.alpha = 0.5;
  t.fadeInSpeed = 1;
  t.fadeOutSpeed = -0.75;
  t.scale = {0.5, 0.25};
  t.growSpeed = 1;
  t.shape = EmissionShape::circle(300);
  t.lifeMs = 700;
  t.blendMode = BlendMode::Screen;
  t.color = kRainColour;
  t.anchorY = 0;
  t.fieldGroup = kWindGroup;
  return t;
}

ParticleType splatsType(const ParticleTexture& texture) {
  ParticleType t = base(texture, {"assets/fx/water_splat1.png"}, 50, 20);
  t.alpha = {0.5, 0.25};
  t.fadeInSpeed = 1.5;
  t.fadeOutSpeed = -3;
  t.fadeOutDelayMs = 250;
  t.scale = {0.1, 0.1};
  t.growSpeed = 1;
  // Growth stops at half scale, so the 50 by 20 picture ends at 25 by 10.
  t.growLimit = 0.5;
  // The line is twice the radius of 200, so splats appear along 400 units instead of in a disc.
  t.shape = EmissionShape::line(2 * 200);
  t.killOutside = true;
  t.lifeMs = 1000;
  t.blendMode = BlendMode::Screen;
  t.fieldGroup = kStillGroup;
  return t;
}

// At 0.1 per second and a life of 6 seconds, an average of 0.6 drops is alive, so there is often
// none on the screen.
ParticleType screenDropsType(const ParticleTexture& texture) {
  ParticleType t = base(texture, {"assets/fx/drops1.png", "assets/fx/drops2.png", "assets/fx/drops3.png"}, 96, 96);
  t.speed = {2, 5};
  t.alpha = {0.3, 0.2};
  t.fadeInSpeed = 0.5;
  t.fadeOutSpeed = -0.5;
  t.fadeOutDelayMs = 2000;
  t.scale = {0.01, 0.1};
  t.growSpeed = 10;
  // The 96 unit picture grows to at most 168 units.
  t.growLimit = 1.75;
  t.rotation = {0, 360};
  t.shape = EmissionShape::circle(kCircleShape);
  t.lifeMs = 6000;
  t.blendMode = BlendMode::Screen;
  t.fieldGroup = kStillGroup;
  return t;
}

namespace {
// Holds what the three snow types share. Speed, alpha, fading and lifetime are left to the
// callers. Blending is additive, so a darker colour gives fainter snow: the grey of 0.6 adds 60
// percent of the picture.
ParticleType snowLike(const ParticleTexture& texture, const std::string& path, double size, platform::Color colour) {
  ParticleType t = base(texture, {path}, size, size);
  t.scale = {1, 0.5};
  t.rotation = {0, 180};
  t.shape = EmissionShape::circle(kCircleShape);
  t.blendMode = BlendMode::Add;
  t.color = colour;
  t.fieldGroup = kWindGroup;
  return t;
}
}  // namespace

ParticleType snowType(const ParticleTexture& texture, platform::Color colour) {
  ParticleType t = snowLike(texture, "assets/fx/stars3.png", 180, colour);
  t.speed = {5, 10};
  // Added to the emitter's 180, this gives directions from 155 to 205.
  t.direction = {0, 25};
  t.alpha = 0.25;
  t.fadeInSpeed = 0.2;
  t.fadeOutSpeed = -1.5;
  t.fadeOutDelayMs = 3000;
  t.growSpeed = 0.25;
  t.weight = 0.001;
  t.lifeMs = 4000;
  return t;
}

// Uses the same picture as snowType at twice the size and alpha and ten times the weight, with a
// wider spread of 45.
ParticleType snowCloseType(const ParticleTexture& texture, platform::Color colour) {
  ParticleType t = snowLike(texture, "assets/fx/stars3.png", 360, colour);
  t.speed = {5, 5};
  t.direction = {0, 45};
  t.alpha = 0.5;
  t.fadeInSpeed = 0.2;
  t.fadeOutSpeed = -1.5;
  t.fadeOutDelayMs = 2500;
  t.growSpeed = 0.25;
  t.weight = 0.01;
  t.lifeMs = 4000;
  return t;
}

ParticleType snowFlakeType(const ParticleTexture& texture, platform::Color colour) {
  ParticleType t = snowLike(texture, "assets/fx/snow.png", 16, colour);
  t.speed = {30, 25};
  t.direction = {0, 30};
  t.alpha = 0.3;
  t.fadeOutSpeed = -2;
  // The fade-out is held back until the last 500 ms of the 8000 ms life. At 3 flakes per second
  // about 24 are alive at once.
  t.fadeOutDelayMs = 7500;
  t.weight = {-0.001, 0.01};
  t.spin = 30;
  t.lifeMs = 8000;
  return t;
}

// At the layer's 10 per second and a life of 6 seconds, about 60 of these large clouds overlap.
ParticleType fogFloorType(const ParticleTexture& texture) {
  ParticleType t = fogLike(texture, "assets/fx/smoke3.png", 300, 300);
  t.fadeInSpeed = 0.05;
  t.fadeOutSpeed = -0.05;
  t.rotation = {0, 50};
  t.spin = 5;
  t.weight = {0, 0.01};
  return t;
}

ParticleType fogAirType(const ParticleTexture& texture) {
  ParticleType t = fogLike(texture, "assets/fx/smoke3.png", 128, 128);
  t.fadeInSpeed = 0.15;
  t.fadeOutSpeed = -0.15;
  t.rotation = {0, 50};
  t.spin = 5;
  t.weight = {-0.01, 0.01};
  return t;
}

ParticleType dustFloorType(const ParticleTexture& texture, platform::Color colour) {
  ParticleType t = fogLike(texture, "assets/fx/stars3.png", 300, 300);
  t.fadeInSpeed = 0.15;
  t.fadeOutSpeed = -0.15;
  // Between 80 and 100, so the floor dust lies nearly the same way, unlike the air dust, whose
  // spread of 180 covers a full turn.
  t.rotation = {90, 10};
  t.spin = 5;
  t.weight = {0, 0.01};
  t.color = colour;
  t.fieldGroup = kWindGroup;
  return t;
}

ParticleType dustAirType(const ParticleTexture& texture, platform::Color colour) {
  ParticleType t = fogLike(texture, "assets/fx/smoke3.png", 256, 128);
  t.fadeInSpeed = 0.15;
  t.fadeOutSpeed = -0.15;
  t.rotation = {90, 180};
  t.spin = 10;
  t.weight = {-0.01, 0.01};
  t.color = colour;
  // Needed for the wind field to push the dust, since fogLike sets no group.
  t.fieldGroup = kWindGroup;
  return t;
}

}  // namespace vostrel::battle
