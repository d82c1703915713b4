// One whole frame of a live post effect at scale 2 over a screen full of content: the capture
// of the base, the filter over the still and the drawing of the frame, in wall time per frame
// against the 33.3 ms a frame has at 30 fps. The bare scene is measured too, for comparison.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "assets/asset_manager.hpp"
#include "bench_sprite_art.hpp"
#include "fx/effects.hpp"
#include "fx/post_effects.hpp"
#include "fx/sheet_pictures.hpp"
#include "fx/sheets/sheet_store.hpp"
#include "nav/still_shot.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/runtime.hpp"

namespace {

namespace fs = std::filesystem;
using namespace vostrel;
using vostrel::StillShot;

// The game as a post effect sees it: a runtime drawing at scale 2, the asset loader (the
// effect's own pictures fall back to placeholders at scale 2) and a base that fills the
// screen with a backdrop and 200 sprites.
struct Scene {
  fs::path root = fs::temp_directory_path() / ("vostrel-bench-post-" + std::to_string(::getpid()));
  platform::Folders folders = makeFolders(root);
  vostrel::assets::PictureCache pictureCache;
  assets::AssetManager assets{folders, pictureCache, assets::AssetOptions{.placeholderScale = 2}};
  platform::Runtime runtime{platform::RuntimeOptions{.scale = 2}};
  fx_sheets::SheetStore sheets;
  fx::SheetPictures pictures{assets};
  fx::Effects effects{runtime, sheets, pictures, runtime.screenBounds()};
  platform::Group& base = runtime.stage().add<platform::Group>();

  Scene() {
    auto& backdrop = base.add<platform::Rect>(480, 320);
    backdrop.x = 240;
    backdrop.y = 160;
    backdrop.setFillColor(platform::Color::hex(0x204070));
    auto sprite = bench::makeSprite();
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> ux(0, 480), uy(0, 320), unit(0, 1);
    for (int i = 0; i < 200; ++i) {
      auto& img = base.add<platform::Image>(sprite, 32, 32);
      img.x = ux(rng);
      img.y = uy(rng);
      if (i % 3 == 1) img.rotation = unit(rng) * 360;
      img.alpha = i % 4 == 0 ? 1.0 : 0.3 + unit(rng) * 0.7;
    }
  }
  ~Scene() { fs::remove_all(root); }

  static platform::Folders makeFolders(const fs::path& root) {
    fs::remove_all(root);
    fs::create_directories(root / "resource");
    return platform::Folders::underRoot(root / "data", root / "resource");
  }
};

// Starts the effect (none for the bare scene) and restarts it every `period` frames, so that
// effects whose cost grows as they run are measured over the span they are watched for.
void measureFrames(benchmark::State& state, const std::function<fx::PostEffect*(Scene&)>& start,
                   int period = 0) {
  Scene scene;
  fx::PostEffect* effect = start(scene);
  scene.runtime.stepFrames(1);  // the first capture's allocations
  int frames = 1;
  double totalMs = 0, cpuMs = 0;
  for (auto _ : state) {
    if (effect && period > 0 && frames % period == 0) {
      fx::endPostEffect(*effect);
      effect = start(scene);
    }
    const auto begin = std::chrono::steady_clock::now();
    const std::clock_t cpuBegin = std::clock();
    scene.runtime.stepFrames(1);
    cpuMs += 1000.0 * static_cast<double>(std::clock() - cpuBegin) / CLOCKS_PER_SEC;
    totalMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    ++frames;
  }
  const double frameMs = totalMs / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frameMs;
  // The work of every thread, which a loaded machine stretches far less than the wall time.
  state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
  state.counters["budget_pct"] = 100 * frameMs / (1000.0 / 30);
}

void BM_FrameBareSceneScale2(benchmark::State& state) {
  measureFrames(state, [](Scene&) -> fx::PostEffect* { return nullptr; });
}

void BM_FrameTvPostEffectScale2(benchmark::State& state) {
  measureFrames(state, [](Scene& s) { return &fx::startTVPostEffect(s.effects, &s.base); });
}

void BM_FrameTvPostEffectOverStageScale2(benchmark::State& state) {
  measureFrames(state, [](Scene& s) { return &fx::startTVPostEffect(s.effects); });
}

// The zoom blur's streaks lengthen as its intensity grows by 0.05 a frame: measured over its
// first two seconds (intensity 0.05 to 3), restarted every 60 frames.
void BM_FrameZoomPostEffectScale2(benchmark::State& state) {
  measureFrames(
      state, [](Scene& s) { return &fx::startZoomPostEffect(s.effects, s.base); }, 60);
}

// The still shot an overlay lies on: three blurred copies of one capture of the base, the
// passes over them and the second, shrunk capture. Taken once per overlay, not every frame.
void BM_StillShotScale2(benchmark::State& state) {
  Scene scene;
  StillShot still(scene.runtime, scene.assets);
  scene.runtime.stepFrames(1);
  double totalMs = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    still.prepare(&scene.base);
    totalMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    state.PauseTiming();
    still.remove();
    state.ResumeTiming();
  }
  const double shotMs = totalMs / static_cast<double>(state.iterations());
  state.counters["shot_ms"] = shotMs;
  state.counters["budget_pct"] = 100 * shotMs / (1000.0 / 30);
}

void BM_FrameInvertPostEffectScale2(benchmark::State& state) {
  measureFrames(state, [](Scene& s) { return &fx::startInvertPostEffect(s.effects, s.base); });
}

// Median and sepia are plain groups with no stop: started once, they run through the benchmark.
void BM_FrameMedianPostEffectScale2(benchmark::State& state) {
  measureFrames(state, [](Scene& s) -> fx::PostEffect* {
    fx::startMedianPostEffect(s.effects, s.base);
    return nullptr;
  });
}

void BM_FrameSepiaPostEffectScale2(benchmark::State& state) {
  measureFrames(state, [](Scene& s) -> fx::PostEffect* {
    fx::startSepiaPostEffect(s.effects, s.base);
    return nullptr;
  });
}

// Real time: the frame is drawn on several threads, and wall time is what the budget counts.
BENCHMARK(BM_StillShotScale2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameBareSceneScale2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameTvPostEffectScale2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameTvPostEffectOverStageScale2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameZoomPostEffectScale2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameInvertPostEffectScale2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameMedianPostEffectScale2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameSepiaPostEffectScale2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
