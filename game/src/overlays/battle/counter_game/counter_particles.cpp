/*
 * Defines the looks of the counter game's particles and runs the emitters that give them off.
 * Types and emitters are tied together by the names in the header, and later calls look both up
 * again by name, so no pointer is kept between calls. Control runs from defining the types,
 * through creating the emitters, to placing the same emitters on the duel's bar, after which they
 * can be moved and recoloured until they are removed. The placing, moving and recolouring steps
 * skip whatever they do not find.
 */
#include "overlays/battle/counter_game/counter_particles.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace vostrel::overlays {
namespace {

using platform::BlendMode;
using platform::EmissionShape;
using platform::ParticleType;

// look() adds the frames in this order, from 6 down to 0 and then the unnumbered picture.
constexpr std::array<const char*, 8> kArcFrames = {
    "assets/fx/electric_arc6.png", "assets/fx/electric_arc5.png", "assets/fx/electric_arc4.png",
    "assets/fx/electric_arc3.png", "assets/fx/electric_arc2.png", "assets/fx/electric_arc1.png",
    "assets/fx/electric_arc0.png", "assets/fx/electric_arc.png"};
constexpr const char* kFlareFrame = "assets/fx/flare.png";

// The cut-in's bands reach this far past the visible width on both sides.
constexpr double kBandOfScreen = 1.5;
constexpr double kArcHeight = 25;
constexpr double kFlashHeight = 20;
constexpr double kBurstSize = 150;  // "Counter" and "Flare"

// About 100 seconds, given to every attachment, so that emission runs on until the emitters are
// removed.
constexpr double kEmissionMs = 99999;

struct Cutin {
  std::string_view emitter;
  double y;
  std::string_view type;
};
// The rows follow the order of kCutinEmitters, and kDuelEdgeYs is indexed in that order too. In
// the duel this puts arcs at 90 and 190 and flashes at 110 and 210; reordering one list means
// reordering the others.
constexpr std::array<Cutin, 4> kCutins{{{kCutinEmitters[0], -80, kArcsType},
                                        {kCutinEmitters[1], -60, kFlashType},
                                        {kCutinEmitters[2], 30, kArcsType},
                                        {kCutinEmitters[3], 50, kFlashType}}};
// Per second and emitter. With lives of 4000 and 1000 ms, that is up to about 40 arcs or 10
// flashes alive at once on each cut-in emitter.
constexpr double kCutinRate = 10;
// In the duel: the cut-in four run along the bar's upper and lower edges, in their order.
constexpr std::array<double, 4> kDuelEdgeYs{90, 110, 190, 210};
constexpr double kDuelStretch = 2;  // "FLARE" and "COUNTER", vertically
// With a life of 1000 ms about 40 "Counter" particles live at once; "Flare" at 10 per second and
// 300 ms has about 3.
constexpr double kCounterRate = 40;
constexpr double kFlareRate = 10;

// The pictures that load; one that is missing is left out, so a type may have none.
template <std::size_t N>
ParticleType look(assets::AssetManager& assets, const std::array<const char*, N>& paths,
                  double width, double height) {
  ParticleType type;
  for (const char* path : paths) {
    if (auto texture = assets.packageTexture(path)) type.frames.push_back(std::move(texture));
  }
  type.width = width;
  type.height = height;
  type.blendMode = BlendMode::Add;
  return type;
}

ParticleType flare(assets::AssetManager& assets, double width, double height) {
  return look(assets, std::array{kFlareFrame}, width, height);
}

// The flares' common course: they brighten and swell, then fade and shrink. They shrink from
// when they start to fade, so the swell shows first.
void swells(ParticleType& type, double declineAfterMs) {
  type.fadeInSpeed = 3.5;
  type.fadeOutSpeed = -2;
  type.fadeOutDelayMs = declineAfterMs;
  type.scale = {3, 0.5};
  type.growSpeed = 1.5;
  type.shrinkSpeed = -1;
  type.shrinkDelayMs = declineAfterMs;
  type.shape = EmissionShape::circle(2);
}

// Arcs do not use swells(): their fade-out has no delay, they grow without a shrink, and they live
// four times as long as a flash.
ParticleType arcs(assets::AssetManager& assets, double band) {
  ParticleType type = look(assets, kArcFrames, band, kArcHeight);
  type.lifeMs = 4000;
  type.alpha = {0.5, 0.25};
  type.fadeInSpeed = 4;
  type.fadeOutSpeed = -2;
  type.fadeOutDelayMs = 0;
  type.scale = 1.5;
  type.growSpeed = 0.5;
  type.weight = 0;
  type.direction = {0, 2};
  type.shape = EmissionShape::circle(5);
  type.killOutside = true;
  return type;
}

ParticleType flash(assets::AssetManager& assets, double band) {
  ParticleType type = flare(assets, band, kFlashHeight);
  type.lifeMs = 1000;
  type.alpha = 0;
  swells(type, 250);
  type.direction = {0, 15};
  return type;
}

// "Counter" and "Flare": white flares turned every way, 150 across.
ParticleType burst(assets::AssetManager& assets, double lifeMs, double declineAfterMs) {
  // Square, unlike the wide bands of the cut-in, so a flare can be turned to any angle and keep
  // its extent.
  ParticleType type = flare(assets, kBurstSize, kBurstSize);
  type.lifeMs = lifeMs;
  type.alpha = 0.5;
  swells(type, declineAfterMs);
  type.rotation = {0, 360};
  type.color = platform::Color::white();
  return type;
}

ParticleType flareBurst(assets::AssetManager& assets) {
  ParticleType type = burst(assets, 300, 50);
  type.direction = {0, 15};
  return type;
}

platform::Emitter& emitterAt(platform::Particles& particles, platform::Group& parent,
                             std::string_view name, double y, std::string_view type,
                             double rate) {
  // The emitter is returned without being started; whoever calls decides when it runs.
  platform::Emitter& emitter =
      particles.createEmitter(parent, std::string(name), {.x = 0, .y = y, .loop = true});
  particles.attach(emitter, type, {.perSecond = rate, .durationMs = kEmissionMs, .delayMs = 0});
  return emitter;
}

}  // namespace

void defineCounterParticles(platform::Particles& particles, assets::AssetManager& assets,
                            const platform::Bounds& screen) {
  // A visible width of 480 gives bands of 720. Centred, they reach 120 past each side, so their
  // ends stay out of sight.
  const double band = kBandOfScreen * screen.width();
  particles.defineType(std::string(kArcsType), arcs(assets, band));
  particles.defineType(std::string(kFlashType), flash(assets, band));
  particles.defineType(std::string(kCounterType), burst(assets, 1000, 150));
  particles.defineType(std::string(kFlareType), flareBurst(assets));
}

void createCounterEmitters(platform::Particles& particles, platform::Group& cutinFrame,
                           platform::Group& duelLayer) {
  for (const Cutin& cutin : kCutins) {
    emitterAt(particles, cutinFrame, cutin.emitter, cutin.y, cutin.type, kCutinRate).start();
  }
  // These two are left idle on purpose: placeDuelEmitters() starts them once they sit on the bar.
  emitterAt(particles, duelLayer, kCounterEmitter, 0, kCounterType, kCounterRate);
  emitterAt(particles, duelLayer, kFlareEmitter, 0, kFlareType, kFlareRate);
}

void placeDuelEmitters(platform::Particles& particles, platform::Group& bar, double centreX,
                       double barY) {
  // The index ties each emitter to its edge. The four have been running since their creation, so
  // they are moved without another start().
  for (std::size_t i = 0; i < kCutinEmitters.size(); ++i) {
    if (platform::Emitter* emitter = particles.findEmitter(kCutinEmitters[i])) {
      bar.insert(*emitter);
      emitter->moveTo(centreX, kDuelEdgeYs[i]);
    }
  }
  for (std::string_view name : {kFlareEmitter, kCounterEmitter}) {
    platform::Emitter* emitter = particles.findEmitter(name);
    if (!emitter) continue;
    // The emitter joins the bar first, because the position set next is meant in the bar's
    // coordinates.
    bar.insert(*emitter);
    emitter->moveTo(centreX, barY);
    emitter->yScale = kDuelStretch;
    emitter->start();
  }
}

void moveDuelEmitters(platform::Particles& particles, double x) {
  for (std::string_view name : {kFlareEmitter, kCounterEmitter}) {
    // Just x changes; y stays at the barY given by placeDuelEmitters().
    if (platform::Emitter* emitter = particles.findEmitter(name)) emitter->x = x;
  }
}

void setCounterColour(platform::Particles& particles, platform::Color colour) {
  // The colour is kept in the type, not in the emitter, so defining the types again sets it back
  // to white.
  if (platform::ParticleType* type = particles.findType(kCounterType)) type->color = colour;
}

void removeCounterEmitters(platform::Particles& particles) {
  // Removal goes by name, so it does not matter whether the emitters still sit where they were
  // created or have moved to the bar.
  for (std::string_view name : kCutinEmitters) particles.remove(name);
  particles.remove(kCounterEmitter);
  particles.remove(kFlareEmitter);
}

}  // namespace vostrel::overlays
