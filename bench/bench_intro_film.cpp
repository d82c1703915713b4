// Frames of the intro film's montage, its busiest stage, drawn at scale 2, against the 33.3 ms
// a frame has at 30 fps: its first 2000 ms, while the map zooms out of its greyscale and the
// two front heroes get their colour back under the old film. The film is the game's own, opened
// from the home map as the support menu opens it.
#include <benchmark/benchmark.h>

#include <string>

#include "model/game.hpp"
#include "scenes/intro/intro_scene.hpp"
#include "screen_frames.hpp"
#include "support/screen_rig.hpp"

namespace {

using namespace vostrel;
using vostrel::app::testing::ScreenRig;

constexpr double kStepMs = 1000.0 / 30;
constexpr double kLimitMs = 20000;
constexpr int kFramesTimed = 10;
constexpr int kIterations = 6;  // 60 frames: the montage's first two seconds

void BM_IntroMontageFrame(benchmark::State& state) {
  const bench::QuietLogs quiet;
  ScreenRig rig{bench::drawingAtScale2(), {}};
  rig.start();
  rig.game().gotoScene(std::string(scenes::kIntroScene));
  const auto film = [&rig] {
    return dynamic_cast<scenes::IntroScene*>(rig.root.scenes().currentScene());
  };
  for (double waited = 0; waited < kLimitMs; waited += kStepMs) {
    if (film() && film()->stage() == scenes::IntroStage::Montage) break;
    rig.runtime.stepFrames();
  }
  if (!film() || film()->stage() != scenes::IntroStage::Montage) {
    state.SkipWithError("the film never reached its montage");
    return;
  }
  bench::timeFrames(state, rig.runtime, kFramesTimed);
}
BENCHMARK(BM_IntroMontageFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kIterations);

}  // namespace
