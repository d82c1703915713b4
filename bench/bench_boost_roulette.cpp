// A frame of the boost roulette before any pick, drawn at scale 2, against the 33.3 ms a frame
// has at 30 fps: twenty icons sliding along the turned strip and flickering, over the banner's
// flickering rays and the blinking prompt. The overlay is the game's own over the composition
// root, against a fake battle.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/game.hpp"
#include "overlays/battle/boost_roulette/boost_roulette_overlay.hpp"
#include "bench_overlays.hpp"
#include "screen_frames.hpp"
#include "support/fake_mission_view.hpp"
#include "support/screen_rig.hpp"

namespace {

using namespace vostrel;
using vostrel::app::testing::ScreenRig;
using vostrel::testing::FakeMissionView;

constexpr const char* kBenchRoulette = "benchBoostRoulette";
constexpr std::size_t kIcons = 20;  // ten of the battle, six bad, the four basics again
constexpr int kDanger = 6;
constexpr double kEnteredMs = 1000;
constexpr int kFramesTimed = 30;

std::unique_ptr<overlays::MissionView> benchBattle() {
  auto battle = std::make_unique<FakeMissionView>();
  battle->missionBoosts = {1, 2, 3, 4, 1, 2, 6, 7, 3, 4};
  battle->dangerRating = kDanger;
  return battle;
}

void BM_RouletteFrame(benchmark::State& state) {
  const bench::QuietLogs quiet;
  ScreenRig rig{bench::drawingAtScale2(), {}};
  rig.start();
  app::CompositionRoot& root = rig.root;
  rig.game().setTutorial(overlays::kRouletteTutorial, true);
  const overlays::OverlayContext context = bench::rootOverlayContext(rig);
  root.scenes().registerScene(kBenchRoulette, [context] {
    return std::make_unique<overlays::BoostRouletteOverlay>(overlays::BoostRouletteUses{
        .context = context, .view = [](Game&) { return benchBattle(); }});
  });
  bench::revealOverlay(rig, kBenchRoulette);
  rig.run(kEnteredMs);

  auto* roulette = dynamic_cast<overlays::BoostRouletteOverlay*>(root.scenes().overlay());
  if (!roulette || roulette->iconCount() != kIcons || !roulette->sliding()) {
    state.SkipWithError("the roulette did not slide its twenty icons");
    return;
  }
  bench::timeFrames(state, rig.runtime, kFramesTimed);
}
BENCHMARK(BM_RouletteFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
