// A frame of the tap duel mid-push, drawn at scale 2 with the play's step, against the 3 ms
// the duel may take: the bar at about ratio 60 with both sides' scrolling speed-line strips,
// the meeting block and the muzzle flashes, "COUNTER" (40 a second) and "FLARE" (10 a second)
// in their steady state, the four cut-in emitters moved to the bar's edges, and the clock with
// its neon bars. The overlay is the game's own over the composition root, against a fake
// battle of an enemy attacking a hero of danger rating 0 (one computer push a second). The
// game's particle pictures are not in the source tree: at argument 0 the particles live but
// draw nothing (as in the counter game's frame), at 1 every type draws a stand-in glow.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "model/game.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "overlays/battle/counter_game/counter_particles.hpp"
#include "platform/display/texture.hpp"
#include "platform/particles/particles.hpp"
#include "bench_overlays.hpp"
#include "screen_frames.hpp"
#include "support/fake_mission_view.hpp"
#include "support/screen_rig.hpp"

namespace {

using namespace vostrel;
using vostrel::app::testing::ScreenRig;
using vostrel::testing::FakeMissionView;

constexpr const char* kBenchCounterGame = "benchTapDuel";
constexpr int kHero = 1, kEnemy = 2;
constexpr int kReach = 100;
constexpr int kSlowestSpeedK = 2000;
constexpr double kIconX = 68;  // a tap with the marker here is a perfect block
constexpr double kAnywhereX = 240, kAnywhereY = 60;
constexpr double kFrameMs = 1000.0 / 30;
constexpr double kLimitMs = 10000;
constexpr int kTapsPast60 = 4;  // 50 -> 62; the computer's first tick brings it to 60
constexpr int kTargetRatio = 60;
// After the taps, until just past the computer's first tick; "COUNTER" and "FLARE" have run
// since the layout, 950 ms before the push, longer than their particles live.
constexpr double kSteadyAfterMs = 800;
constexpr int kFramesTimed = 10;
// The match lasts 5000 ms of pushing: the timed frames end well before it.
constexpr int kIterations = 10;

std::unique_ptr<overlays::MissionView> benchBattle() {
  auto battle = std::make_unique<FakeMissionView>();
  battle->addUnit({.id = kHero, .isHero = true, .isPlayer = true, .hp = 100, .hpMax = 100});
  battle->addUnit({.id = kEnemy, .isEnemy = true, .hp = 100, .hpMax = 100});
  return battle;
}

// A soft round glow, to stand in for every particle type's picture.
std::shared_ptr<const platform::Texture> standInGlow() {
  constexpr int kSide = 64;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide) * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double r = std::hypot(x + 0.5 - kSide / 2.0, y + 0.5 - kSide / 2.0) / (kSide / 2.0);
      const double a = std::pow(std::max(0.0, 1 - r), 2);
      const auto byte = static_cast<std::uint32_t>(std::lround(a * 255));
      pixels[static_cast<std::size_t>(y) * kSide + x] = byte << 24 | byte << 16 | byte << 8 | byte;
    }
  }
  return platform::Texture::fromPixels(kSide, kSide, pixels.data());
}

void givePictures(platform::Particles& particles) {
  const std::shared_ptr<const platform::Texture> glow = standInGlow();
  for (const std::string_view name : {overlays::kArcsType, overlays::kFlashType,
                                      overlays::kCounterType, overlays::kFlareType}) {
    platform::ParticleType* type = particles.findType(name);
    if (type && type->frames.empty()) type->frames.push_back(glow);
  }
}

template <class Done>
bool runUntil(ScreenRig& rig, Done done) {
  for (double ran = 0; ran < kLimitMs && !done(); ran += kFrameMs) rig.run(kFrameMs);
  return done();
}

void BM_TapDuelFrame(benchmark::State& state) {
  const bench::QuietLogs quiet;
  ScreenRig rig{bench::drawingAtScale2(), {}};
  rig.start();
  app::CompositionRoot& root = rig.root;
  for (const char* seen : {"rules:counter:01", "rules:counter:02", "rules:counter:03",
                           "rules:counter:04", "rules:counter:05"}) {
    rig.game().setTutorial(seen, true);
  }
  const overlays::OverlayContext context = bench::rootOverlayContext(rig);
  root.scenes().registerScene(kBenchCounterGame, [context] {
    return std::make_unique<overlays::CounterGameOverlay>(overlays::CounterGameUses{
        .context = context, .view = [](Game&) { return benchBattle(); }});
  });
  const platform::Json action = {
      {"source", kEnemy}, {"target", kHero}, {"speedK", kSlowestSpeedK}, {"defenseK", kReach}};
  bench::revealOverlay(rig, kBenchCounterGame, {{"action", action}});

  const auto counter = [&root] {
    return dynamic_cast<overlays::CounterGameOverlay*>(root.scenes().overlay());
  };
  if (!runUntil(rig, [&] { return counter() && counter()->play(); })) {
    state.SkipWithError("the counter game did not open");
    return;
  }
  if (state.range(0) != 0) givePictures(root.particles());
  if (!runUntil(rig, [&] { return counter() && counter()->play() && counter()->play()->armed(); })) {
    state.SkipWithError("the counter game did not arm");
    return;
  }
  counter()->play()->markerAt(kIconX);
  rig.tap(kAnywhereX, kAnywhereY);
  overlays::TapDuel& duel = counter()->duel();
  if (!runUntil(rig, [&duel] { return duel.play().pushing(); })) {
    state.SkipWithError("the perfect block did not lead to a push");
    return;
  }
  for (int tap = 0; tap < kTapsPast60; ++tap) rig.tap(kAnywhereX, kAnywhereY);
  rig.run(kSteadyAfterMs);
  platform::Particles& particles = root.particles();
  const platform::Emitter* bursts = particles.findEmitter(overlays::kCounterEmitter);
  if (duel.over() || !bursts || bursts->liveParticles() == 0) {
    state.SkipWithError("the duel is not pushing with its emitters running");
    return;
  }
  for (auto _ : state) {
    // The computer's push a second: a tap now and then keeps the bar about 60.
    if (duel.play().ratio() < kTargetRatio - 1) rig.tap(kAnywhereX, kAnywhereY);
    state.SetIterationTime(bench::frameMs(rig.runtime, kFramesTimed) / 1000);
  }
  if (duel.over()) state.SkipWithError("the duel ended while timed");
}
BENCHMARK(BM_TapDuelFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
