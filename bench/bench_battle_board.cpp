// One battle frame at scale 2: background 1 graded for night under heavy rain and a storm's
// dust, the 9x5 grid with eight placeholder units on it, the weather particles moved on one
// frame and the whole stage drawn. The pictures are the build's generated placeholders.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "../tests/game/grid_fixture.hpp"
#include "assets/asset_manager.hpp"
#include "battle/view/grid_view.hpp"
#include "battle/view/weather_layer.hpp"
#include "core/defines_core.hpp"
#include "fx/sheets/sheet_store.hpp"
#include "platform/display/group.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/particles/particles.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "platform/tween.hpp"

namespace {

namespace Env = vostrel::C::ENVIRONMENT;
using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = 1000.0 / 30;
constexpr platform::Bounds kScreen{0, 0, 480, 320};

const std::vector<std::string> kEightUnits{
    "E.......E", ".H.....E.", "..S....E.", ".F.......", "E.......H",
};

// A data root in the temporary folder for one benchmark. The process id in its name keeps two runs
// at the same time apart. Declare it before whatever is built on its folders: locals are destroyed
// in reverse order, so the directory is then removed after their destructors have run.
class BenchRoot {
 public:
  BenchRoot()
      : root_(std::filesystem::temp_directory_path() / ("vostrel-bench-board-" + std::to_string(::getpid()))),
        folders_(platform::Folders::underRoot(root_ / "data", root_ / "resource")) {}
  ~BenchRoot() { std::filesystem::remove_all(root_); }
  const platform::Folders& folders() const { return folders_; }
  platform::Group& scratch() { return stage_; }

 private:
  platform::Stage stage_;
  // Has to stay ahead of folders_, which the constructor derives from it: members are initialised
  // in the order of their declaration.
  std::filesystem::path root_;
  platform::Folders folders_;
};

// `threads` 0 takes the renderer's default; 1 shows the drawing's own cost, which a loaded
// machine hides less than the wall time of the split work.
void nightRainStorm(benchmark::State& state, int threads) {
  const bool logging = platform::logEnabled();
  platform::setLogEnabled(false);
  BenchRoot root;
  vostrel::assets::PictureCache pictureCache;
  vostrel::assets::AssetManager assets{root.folders(), pictureCache,
                                       {.placeholderScale = 2, .packageRoots = {vostrel::fx_sheets::generatedFxRoot()}}};
  platform::Tweens tweens;
  platform::Particles particles{3};
  platform::Stage stage;
  platform::Group& field = stage.add<platform::Group>();
  platform::Group& action = stage.add<platform::Group>();
  platform::Group& front = stage.add<platform::Group>();

  auto background = vostrel::battle::newBackground(
      {.assets = assets, .tweens = tweens, .particles = particles, .visible = kScreen}, stage, 1);
  background->drawBackground(field);
  vostrel::testing::GridWorld world(kEightUnits);
  vostrel::battle::GridView grid{world.grid, assets, tweens, action};
  vostrel::battle::WeatherLayer& weather = *background->getWeather();
  // The tokens group is added after the weather's floor view and before its middle view, so the
  // order of these calls is what puts the units between the two.
  action.insert(weather.getFloorView());
  platform::Group& tokens = action.add<platform::Group>();
  for (const vostrel::GridCell& cell : world.grid.cells()) {
    if (!cell.character) continue;
    platform::Image& unit = assets.newImage(tokens, vostrel::assets::AssetClass::Base, "unit", 60, 90);
    unit.anchorY = 1;
    unit.x = cell.x;
    unit.y = cell.y;
    unit.xScale = cell.xScale;
    // The height follows xScale too, so the 60 by 90 picture keeps its shape: a cell scale of 0.8
    // makes it 48 by 72.
    unit.yScale = cell.xScale;
  }
  action.insert(weather.getMiddleView());
  background->drawForeground(front);
  front.insert(weather.getScreenView());

  // Rain, storm and the new moon's dark are set while the weather is stopped, so that it starts
  // once with the whole setting in place.
  weather.stopRendering();
  weather.setWeatherType(Env::RAIN, false, Env::STORM);
  weather.setDark(true, Env::NEWMOON);
  weather.startRendering();
  // The tweens are left out of this warm-up; they get their first update inside the timed loop.
  for (int i = 0; i < 150; ++i) particles.update(kFrameMs);  // five seconds in: steady

  platform::Canvas canvas(480, 320, 2);
  platform::Renderer renderer(threads);
  double now = 0, updateMs = 0, renderMs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    // Tweens take the absolute time, particles the step: the second frame passes 66.7 ms to the
    // one and 33.3 ms to the other.
    now += kFrameMs;
    tweens.update(now);
    particles.update(kFrameMs);
    const auto drawn = Clock::now();
    renderer.render(stage, canvas);
    benchmark::DoNotOptimize(canvas.pixels());
    updateMs += std::chrono::duration<double, std::milli>(drawn - start).count();
    renderMs += std::chrono::duration<double, std::milli>(Clock::now() - drawn).count();
  }
  // The sums become means per frame: 60 ms of updates over 200 frames give an update_ms of 0.3.
  const auto n = static_cast<double>(state.iterations());
  // Counted after the last frame, to show how much weather was still in the air while drawing was
  // timed.
  state.counters["living"] = static_cast<double>(particles.liveParticles());
  state.counters["update_ms"] = updateMs / n;
  state.counters["render_ms"] = renderMs / n;
  state.counters["frame_ms"] = (updateMs + renderMs) / n;
  // 1 when background 1 resolved to a picture of its own, 0 when it was missing or a fallback
  // stood in, which tells what the times were measured on.
  state.counters["back_found"] =
      assets.resolveImage(vostrel::assets::AssetClass::BackgroundBack, 1).found() && !assets.resolveImage(vostrel::assets::AssetClass::BackgroundBack, 1).fallback;
  platform::setLogEnabled(logging);
}
void BM_BattleFrameNightRainStormScale2(benchmark::State& state) { nightRainStorm(state, 0); }
void BM_BattleFrameNightRainStormScale2OneThread(benchmark::State& state) {
  nightRainStorm(state, 1);
}
// Wall time is reported because the library's CPU time covers the main thread by default and would
// leave out drawing done on others.
BENCHMARK(BM_BattleFrameNightRainStormScale2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BattleFrameNightRainStormScale2OneThread)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What a weather change costs the background once: the back image graded for night anew.
void BM_BackgroundNightGrade(benchmark::State& state) {
  const bool logging = platform::logEnabled();
  platform::setLogEnabled(false);
  BenchRoot root;
  vostrel::assets::PictureCache pictureCache;
  vostrel::assets::AssetManager assets{root.folders(), pictureCache,
                                       {.packageRoots = {vostrel::fx_sheets::generatedFxRoot()}}};
  platform::Image& back = assets.newImage(root.scratch(), vostrel::assets::AssetClass::BackgroundBack, 1, 700, 600);
  for (auto _ : state) {
    // Each pass grades the same source texture and drops its result at the end of the pass, so
    // freeing the copy is timed too.
    auto graded = vostrel::battle::gradedTexture(back.texture(), vostrel::nightRow(1));
    benchmark::DoNotOptimize(graded.get());
  }
  // The texture's own size, which need not be the 700 by 600 asked for above; dividing the time by
  // it gives a cost per pixel.
  state.counters["pixels"] = back.texture()->pixelWidth() * back.texture()->pixelHeight();
  platform::setLogEnabled(logging);
}
BENCHMARK(BM_BackgroundNightGrade)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
