#include "scenes/home_map/home_snow.hpp"

#include <string>

#include "assets/placeholder.hpp"
#include "core/colors.hpp"

namespace vostrel::scenes::home {
namespace {

// Its own type name: the battle's snow defines a "SnowFlake" type of its own in the same system.
constexpr const char* kSnowType = "HomeSnowFlake";
constexpr const char* kFlakePath = "assets/fx/heart.png";
constexpr double kFlakeSize = 16;

constexpr double kEmitterDirection = 180;  // downwards, so the negative speed carries them up
constexpr double kRatePerSecond = 5;
constexpr double kEmissionMs = 99999;
constexpr double kEmissionRadius = 600;

constexpr double kLifeMs = 15000;
constexpr double kFadeAfterMs = 12000;
constexpr double kStartAlpha = 0.3;
// Gone exactly at the end of its life.
constexpr double kFadeOutPerSecond = kStartAlpha / ((kLifeMs - kFadeAfterMs) / 1000);

platform::ParticleType flake() {
  platform::ParticleType type;
  // No picture file is read here: the stand-in marks where each flake goes.
  assets::PlaceholderPainter painter;
  type.frames.push_back(painter.paint(assets::AssetClass::Fx, kFlakePath, kFlakeSize, kFlakeSize));
  type.width = kFlakeSize;
  type.height = kFlakeSize;
  type.color = platform::Color::hex(colors::pink);
  type.blendMode = platform::BlendMode::Screen;
  type.lifeMs = kLifeMs;
  type.alpha = kStartAlpha;
  type.fadeOutSpeed = kFadeOutPerSecond;
  type.fadeOutDelayMs = kFadeAfterMs;
  type.scale = {1, 0.5};
  // A variation spreads both ways, so its sign does not matter.
  type.speed = {-20, 15};
  type.direction = {0, 30};
  type.weight = {0.001, 0.001};
  type.rotation = {0, 10};
  type.inheritDirection = false;
  type.shape = platform::EmissionShape::circle(kEmissionRadius);
  type.killOutside = false;
  return type;
}

}  // namespace

void startSnow(platform::Particles& particles, platform::Group& layer,
               const platform::Bounds& screen) {
  particles.defineType(kSnowType, flake());
  platform::Emitter& emitter = particles.createEmitter(
      layer, kSnowEmitter,
      {.x = screen.centre().x, .y = screen.yMax, .direction = kEmitterDirection, .loop = true});
  particles.attach(emitter, kSnowType,
                   {.perSecond = kRatePerSecond, .durationMs = kEmissionMs, .delayMs = 0});
  emitter.start();
}

}  // namespace vostrel::scenes::home
