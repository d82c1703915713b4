// The cost of drawing one frame: 300 sprites of mixed rotation, scale and alpha at scale 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/display/image.hpp"
#include "platform/display/texture.hpp"
#include "platform/render/renderer.hpp"

namespace {

using namespace platform;

// A sprite of 32x32 content units with a soft round edge, like the game's unit and effect
// images. Its texture has 64x64 pixels: the high-definition art a scale-2 screen shows.
constexpr int kSpritePixels = 64;
constexpr double kSpriteSize = 32;

std::shared_ptr<Texture> makeSprite() {
  constexpr int n = kSpritePixels;
  std::vector<std::uint32_t> px(n * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double d = std::hypot(x - (n - 1) / 2.0, y - (n - 1) / 2.0);
      const double a = std::clamp(n / 2.0 - d, 0.0, 1.0);
      const auto A = static_cast<std::uint32_t>(a * 255);
      const auto R = static_cast<std::uint32_t>(a * (120 + 2 * x));
      const auto G = static_cast<std::uint32_t>(a * (80 + 2 * y));
      const auto B = static_cast<std::uint32_t>(a * 200);
      px[y * n + x] = (A << 24) | (R << 16) | (G << 8) | B;
    }
  }
  return Texture::fromPixels(n, n, px.data());
}

void buildSprites(Stage& stage, int count) {
  auto sprite = makeSprite();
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
