// The cost of drawing one frame: 300 sprites of mixed rotation, scale and alpha at scale 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "bench_sprite_art.hpp"
#include "platform/display/image.hpp"
#include "platform/display/texture.hpp"
#include "platform/render/renderer.hpp"

namespace {

using namespace platform;

// Sprites are shown at 32x32 content units, like the game's unit and effect images; their
// 64x64 texels are the high-definition art a scale-2 screen shows.
constexpr double kSpriteSize = 32;

void buildSprites(Stage& stage, int count) {
  auto sprite = bench::makeSprite();
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> ux(0, 480), uy(0, 320), unit(0, 1);
  for (int i = 0; i < count; ++i) {
    auto& img = stage.add<Image>(sprite, kSpriteSize, kSpriteSize);
    img.x = ux(rng);
    img.y = uy(rng);
    // A third plain, a third rotated, a third scaled; most partly transparent.
    switch (i % 3) {
      case 0: break;
      case 1: img.rotation = unit(rng) * 360; break;
      case 2: img.xScale = img.yScale = 0.5 + unit(rng) * 1.5; break;
    }
    img.alpha = i % 4 == 0 ? 1.0 : 0.3 + unit(rng) * 0.7;
  }
}

void BM_Frame300SpritesScale2(benchmark::State& state) {
  Stage stage;
  buildSprites(stage, 300);
  Canvas canvas(480, 320, 2);
  Renderer renderer;
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    renderer.render(stage, canvas);
    benchmark::DoNotOptimize(canvas.pixels());
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count();
  }
  // Wall time per frame, and its share of the 33.3 ms a frame has at 30 fps.
  const double frameMs = totalMs / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frameMs;
  state.counters["budget_pct"] = 100 * frameMs / (1000.0 / 30);
}

// Real time: the frame is drawn on several threads, and wall time is what the budget counts.
BENCHMARK(BM_Frame300SpritesScale2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
