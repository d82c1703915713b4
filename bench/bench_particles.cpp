// The cost of a particle frame: 500 living particles moved on by one update and drawn at
// scale 2, as weather and effects run every frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/particles/particles.hpp"
#include "platform/render/renderer.hpp"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = 1000.0 / 30;
constexpr std::size_t kLiving = 500;

// A soft round sprite of 64x64 pixels, shown at 32x32 content units like the game's effects.
std::shared_ptr<Texture> softDot() {
  constexpr int n = 64;
  std::vector<std::uint32_t> px(n * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double d = std::hypot(x - (n - 1) / 2.0, y - (n - 1) / 2.0);
      const auto a = static_cast<std::uint32_t>(std::clamp(1 - d / (n / 2.0), 0.0, 1.0) * 255);
      px[y * n + x] = (a << 24) | (a << 16) | (a << 8) | a;
    }
  }
  return Texture::fromPixels(n, n, px.data());
}

// Snow-like drift over the whole screen: varied speed, spread, spin, scale and fades, at the
// sizes of the 300-sprite frame of bench_render. More births are due than the cap allows, so
// exactly kLiving live while some end and are reborn.
struct ParticleScene {
  ParticleScene(BlendMode blend, Color tint) : particles(17) {
    ParticleType t;
    t.frames = {softDot()};
    t.width = t.height = 32;
    t.blendMode = blend;
    t.color = tint;
    t.lifeMs = {2000, 500};
    t.alpha = {0.6, 0.3};
    t.fadeInSpeed = 1;
    t.fadeOutSpeed = 1;
    t.fadeOutDelayMs = 1200;
    t.scale = {1, 0.5};
    t.speed = {40, 30};
    t.direction = {0, 30};
    t.weight = {10, 10};
    t.rotation = {0, 180};
    t.spin = {0, 90};
    t.shape = EmissionShape::line(520);
    particles.defineType("snow", t);
    EmitterOptions o;
    o.x = 240;
    o.y = 40;
    o.direction = 180;
    o.maxParticles = kLiving;
    Emitter& e = particles.createEmitter(stage, "snow", o);
    particles.attach(e, "snow", Emission{600});
    e.start();
    for (int i = 0; i < 150; ++i) particles.update(kFrameMs);  // five seconds in: steady
  }
  Stage stage;
  Particles particles;
};

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// `threads` 0 takes the renderer's default; 1 shows the blitter's own cost, which a loaded
// machine hides less than the wall time of the split work.
void frame(benchmark::State& state, BlendMode blend, Color tint = Color::white(), int threads = 0) {
  ParticleScene scene(blend, tint);
  Canvas canvas(480, 320, 2);
  Renderer renderer(threads);
  double updateMs = 0, renderMs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    scene.particles.update(kFrameMs);
    const auto drawn = Clock::now();
    renderer.render(scene.stage, canvas);
    benchmark::DoNotOptimize(canvas.pixels());
    updateMs += std::chrono::duration<double, std::milli>(drawn - start).count();
    renderMs += msSince(drawn);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["living"] = static_cast<double>(scene.particles.liveParticles());
  state.counters["update_ms"] = updateMs / n;
  state.counters["render_ms"] = renderMs / n;
  state.counters["frame_ms"] = (updateMs + renderMs) / n;
}

void BM_Particles500AddScale2(benchmark::State& state) { frame(state, BlendMode::Add); }
// Each tinted image keeps its own copy of the tinted pixels for the blitter.
void BM_Particles500AddTintedScale2(benchmark::State& state) {
  frame(state, BlendMode::Add, Color{0.7, 0.7, 0.8, 1});
}
void BM_Particles500NormalScale2(benchmark::State& state) { frame(state, BlendMode::Normal); }
// The blend the weather uses most; the sprite blitter leaves it to cairo today.
void BM_Particles500ScreenScale2(benchmark::State& state) { frame(state, BlendMode::Screen); }

void BM_Particles500AddScale2OneThread(benchmark::State& state) {
  frame(state, BlendMode::Add, Color::white(), 1);
}

BENCHMARK(BM_Particles500AddScale2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Particles500AddScale2OneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Particles500AddTintedScale2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Particles500NormalScale2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Particles500ScreenScale2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
