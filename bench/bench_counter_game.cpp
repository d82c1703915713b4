// A frame of the counter game in the attack mode mid-crossing, drawn at scale 2 with the play's
// step, against the 33.3 ms a frame has at 30 fps: the four cut-in emitters in their steady
// state, the speed lines scrolling, the widest reach's eight block images pulsing and the marker
// following the portrait. The overlay is the game's own over the composition root, against a
// fake battle of a hero attacking an enemy.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/game.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "bench_overlays.hpp"
#include "screen_frames.hpp"
#include "support/fake_mission_view.hpp"
#include "support/screen_rig.hpp"

namespace {

using namespace vostrel;
using vostrel::app::testing::ScreenRig;
using vostrel::testing::FakeMissionView;

constexpr const char* kBenchCounterGame = "benchCounterGame";
constexpr int kHero = 1, kTarget = 2;
constexpr int kWidestReach = 250;      // all eight block images
constexpr int kSlowestSpeedK = 2000;
constexpr double kLongCrossingMs = 600000;  // SLOW: the portrait is still crossing when timed
constexpr double kSteadyAfterMs = 5000;     // past the longest particle life
constexpr int kFramesTimed = 30;

std::unique_ptr<overlays::MissionView> benchBattle() {
  auto battle = std::make_unique<FakeMissionView>();
  battle->addUnit({.id = kHero, .isHero = true, .isPlayer = true, .hp = 100, .hpMax = 100});
  battle->addUnit({.id = kTarget, .isEnemy = true, .hp = 100, .hpMax = 100});
  return battle;
}

void BM_CounterGameFrame(benchmark::State& state) {
  const bench::QuietLogs quiet;
  ScreenRig rig{bench::drawingAtScale2(), {}};
  rig.start();
  app::CompositionRoot& root = rig.root;
  for (const char* seen : {"rules:counter:01", "rules:counter:02", "rules:counter:04", "rules:counter:05"}) {
    rig.game().setTutorial(seen, true);
  }
  const overlays::OverlayContext context = bench::rootOverlayContext(rig);
  root.scenes().registerScene(kBenchCounterGame, [context] {
    return std::make_unique<overlays::CounterGameOverlay>(overlays::CounterGameUses{
        .context = context, .view = [](Game&) { return benchBattle(); }, .slowMs = kLongCrossingMs});
  });
  const platform::Json action = {
      {"source", kHero}, {"target", kTarget}, {"speedK", kSlowestSpeedK}, {"attackK", kWidestReach}};
  bench::revealOverlay(rig, kBenchCounterGame, {{"action", action}});
  rig.run(kSteadyAfterMs);

  auto* counter = dynamic_cast<overlays::CounterGameOverlay*>(root.scenes().overlay());
  const overlays::CounterPlay* play = counter ? counter->play() : nullptr;
  if (!play || !play->armed() || play->closed() || play->blockImages() != 8) {
    state.SkipWithError("the counter game did not arm with all eight block images");
    return;
  }
  if (root.particles().liveParticles() == 0) {
    state.SkipWithError("the cut-in emitters give no particles");
    return;
  }
  bench::timeFrames(state, rig.runtime, kFramesTimed);
}
BENCHMARK(BM_CounterGameFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
