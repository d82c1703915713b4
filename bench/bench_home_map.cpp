// Frames of the idle home map, drawn at scale 2, against the 33.3 ms a frame has at 30 fps: the
// corner spinner turning, the particles rising in steady state, the news ticker scrolling and
// the V-Radar sweeping. The scene is the game's own, reached as a player reaches it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_overlays.hpp"
#include "core/defines.hpp"
#include "model/game.hpp"
#include "platform/json.hpp"
#include "scenes/home_map/home_map_scene.hpp"
#include "screen_frames.hpp"
#include "support/screen_rig.hpp"

namespace {

using namespace vostrel;
using vostrel::app::testing::ScreenRig;

// Long enough for the particles' first ones to have lived their 15 s.
constexpr double kSteadyMs = 16000;
constexpr int kFramesTimed = 10;
constexpr int kIterations = 10;

void BM_HomeMapFrame(benchmark::State& state) {
  const bench::QuietLogs quiet;
  ScreenRig rig{bench::drawingAtScale2(), {}};
  rig.answer("user", "sync", platform::Json{{"news", "Agents wanted downtown. Apply within."}});
  rig.start();
  rig.game().updateMissionsProgress(std::string(C::MISSIONS::OPEN_RADAR), true, false);
  rig.game().gotoScene(std::string(scenes::kMenuScene));
  rig.settle();
  rig.run(kSteadyMs);
  auto* hub = dynamic_cast<scenes::HomeMapScene*>(rig.root.scenes().currentScene());
  if (!hub || !hub->state().enabled() || !hub->part("radarSweep") || !hub->part("radarSweep")->isVisible) {
    state.SkipWithError("the home map did not stand ready with its radar sweeping");
    return;
  }
  bench::timeFrames(state, rig.runtime, kFramesTimed);
}
BENCHMARK(BM_HomeMapFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kIterations);

}  // namespace
