// A frame of every screen the game registers, opened headless as the every-screen test opens
// it (a scene through gotoScene with the game state it needs, the battle with its mission; an
// overlay over "top") and drawn at scale 2: the slowest screen's frame against the 33.3 ms a
// frame has at 30 fps. The label names that screen; a screen that does not stay open (it hands
// over or closes itself at once) is counted, not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/game.hpp"
#include "nav/screen_registry.hpp"
#include "platform/scenes/scene.hpp"
#include "services/server_client/client_options.hpp"
#include "screen_frames.hpp"
#include "support/app_root_rig.hpp"
#include "support/prepared_screens.hpp"

namespace {

using namespace vostrel;
using vostrel::app::testing::AppRootRig;

constexpr int kFramesSettled = 30;  // shown before timing: the screen's entrance is over
constexpr int kFramesTimed = 30;
constexpr const char* kElsewhere = "elsewhere";

// The root set up as the every-screen test sets it up, drawing every frame at scale 2.
struct Screens {
  AppRootRig rig{bench::drawingAtScale2()};

  Screens() {
    rig.root.scenes().registerScene(kElsewhere, [] { return std::make_unique<platform::Scene>(); });
    rig.start();
    const GameServer& api = rig.root.info().api;
    pelkora::ClientOptions server;
    server.host = api.host;
    server.port = api.port;
    server.ssl = api.ssl;
    rig.root.client().init(std::move(server));
    rig.settle();
  }
  Game& game() { return *rig.root.game(); }

  void open(const nav::ScreenEntry& entry) {
    if (entry.kind == nav::ScreenKind::Scene) {
      game().gotoScene(kElsewhere);
      rig.settle();
      vostrel::testing::prepareScreen(entry.name, game());
      game().gotoScene(entry.name);
      rig.settle();
    } else {
      if (rig.root.scenes().currentSceneName() != "top") {
        game().gotoScene("top");
        rig.settle();
      }
      game().showOverlay(entry.name, OverlayCompletion([](const OverlayResult&) {}));
      rig.run(1000);
    }
    rig.runtime.stepFrames(kFramesSettled);
  }
  // A screen that left at once (gone home, closed itself) is not the one a frame would time.
  bool showing(const nav::ScreenEntry& entry) {
    platform::SceneManager& scenes = rig.root.scenes();
    return entry.kind == nav::ScreenKind::Scene ? scenes.currentSceneName() == entry.name
                                                : scenes.overlayName() == entry.name;
  }
  // Wall time of one frame, the mean over kFramesTimed.
  double frameMs() { return bench::frameMs(rig.runtime, kFramesTimed); }
  // The frame of an empty scene.
  double bareFrameMs() {
    game().gotoScene(kElsewhere);
    rig.settle();
    rig.runtime.stepFrames(kFramesSettled);
    return frameMs();
  }
};

void BM_EveryScreenFrameScale2(benchmark::State& state) {
  double worst = 0, total = 0, bare = 0;
  int count = 0, notShown = 0;
  std::string slowest;
  for (auto _ : state) {
    std::vector<nav::ScreenEntry> entries;
    {
      Screens first;
      entries = first.rig.root.screens()->entries();
      bare = first.bareFrameMs();
    }
    // Each screen on a root of its own: what one leaves open (a dialog waiting for an answer,
    // the tutorial's narrator, their shields) would otherwise stay over every later one.
    for (const nav::ScreenEntry& entry : entries) {
      Screens screens;
      screens.open(entry);
      if (!screens.showing(entry)) {
        ++notShown;
        continue;
      }
      const double ms = screens.frameMs();
      state.counters[entry.name] = ms;
      total += ms;
      ++count;
      if (ms > worst) {
        worst = ms;
        slowest = entry.name;
      }
    }
  }
  state.counters["bare_ms"] = bare;
  state.counters["worst_ms"] = worst;
  state.counters["mean_ms"] = count > 0 ? total / count : 0;
  state.counters["budget_pct"] = 100 * worst / (1000.0 / 30);
  state.counters["not_shown"] = notShown;
  state.SetLabel(slowest);
}

// One pass over every screen is the measurement: the screens are the repetitions.
BENCHMARK(BM_EveryScreenFrameScale2)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
