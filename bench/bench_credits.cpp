// Frames of the credits, drawn at scale 2, against the 33.3 ms a frame has at 30 fps: mid-roll
// with the first silhouette flying over the zooming map, the logo rising with its blurred
// layers while the second silhouette flies, and the logo's swell at five times its size. The scene is the game's own, opened by name.
#include <benchmark/benchmark.h>

#include <string>

#include "scenes/credits/credits_scene.hpp"
#include "screen_frames.hpp"
#include "support/screen_rig.hpp"

namespace {

using namespace vostrel;
using vostrel::app::testing::ScreenRig;

constexpr double kEntryLimitMs = 3000;
constexpr int kFramesTimed = 10;
constexpr int kIterations = 10;
constexpr int kSwellFrames = 9;  // one frame an iteration: 300 ms of the 400 ms swell

// Opens the credits and runs `afterEntryMs` past their entry; null when they never entered.
scenes::CreditsScene* openCredits(ScreenRig& rig, double afterEntryMs) {
  rig.start();
  rig.settle();
  rig.game().gotoScene(std::string(scenes::kCreditsScene));
  for (double ran = 0; ran < kEntryLimitMs; ran += rig.runtime.frameIntervalMs()) {
    auto* shown = dynamic_cast<scenes::CreditsScene*>(rig.root.scenes().findScene(scenes::kCreditsScene));
    if (shown && shown->roll()) {
      rig.run(afterEntryMs);
      return shown;
    }
    rig.runtime.stepFrames();
  }
  return nullptr;
}

void BM_CreditsRollFrame(benchmark::State& state) {
  const bench::QuietLogs quiet;
  ScreenRig rig{bench::drawingAtScale2(), {}};
  const scenes::CreditsScene* credits = openCredits(rig, 5500);
  if (!credits || !credits->roll() || credits->silhouettes()->numChildren() == 0) {
    state.SkipWithError("the credits did not roll with a silhouette flying");
    return;
  }
  bench::timeFrames(state, rig.runtime, kFramesTimed);
}
BENCHMARK(BM_CreditsRollFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kIterations);

void BM_CreditsLogoFrame(benchmark::State& state) {
  const bench::QuietLogs quiet;
  ScreenRig rig{bench::drawingAtScale2(), {}};
  const scenes::CreditsScene* credits = openCredits(rig, 11000);
  if (!credits || !credits->logo() || credits->silhouettes()->numChildren() == 0) {
    state.SkipWithError("the credits did not show the logo with a silhouette flying");
    return;
  }
  bench::timeFrames(state, rig.runtime, kFramesTimed);
}
BENCHMARK(BM_CreditsLogoFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kIterations);

void BM_CreditsSwellFrame(benchmark::State& state) {
  const bench::QuietLogs quiet;
  ScreenRig rig{bench::drawingAtScale2(), {}};
  const scenes::CreditsScene* credits = openCredits(rig, 13500);
  if (!credits || !credits->logo()) {
    state.SkipWithError("the credits did not reach the logo's swell");
    return;
  }
  bench::timeFrames(state, rig.runtime, 1);
}
BENCHMARK(BM_CreditsSwellFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kSwellFrames);

}  // namespace
