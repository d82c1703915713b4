// The sprite blitter alone on one thread: 300 scaled 64 x 64 sprites, turned or upright, onto
// a 960 x 640 canvas, a full-screen image mirrored as the TV static is and one tilted as its
// scan lines are, a beam of light enlarged and turned, and upright backdrops shrunk or enlarged
// onto the whole screen, in ns a pixel.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "render/sprite_blit.hpp"

namespace {

using namespace platform;

struct Sprite {
  Affine toDevice;
  double alpha;
};

void blit(benchmark::State& state, BlendMode mode, bool turned = true) {
  constexpr int kW = 960, kH = 640, kTex = 64;
  std::vector<std::uint32_t> texels(kTex * kTex);
  std::mt19937 rng(3);
  const auto byte = [&rng] { return static_cast<std::uint32_t>(rng() % 256); };
  for (auto& t : texels) {
    const std::uint32_t a = byte();
    t = a << 24 | (a * byte() / 255) << 16 | (a * byte() / 255) << 8 | a / 2;
  }
  const PaddedPixels padded = PaddedPixels::from(texels.data(), kTex, kTex, kTex * 4);
  std::vector<std::uint32_t> canvas(kW * kH, 0xff203040u);
  const BlitTarget target{canvas.data(), kW * 4, kW, kH, 0, 0, kW, kH};
  std::uniform_real_distribution<double> ux(0, kW), uy(0, kH), unit(0, 1);
  std::vector<Sprite> sprites;
  double area = 0;
  for (int i = 0; i < 300; ++i) {
    const double scale = 0.5 + unit(rng) * 1.5, turn = turned ? unit(rng) * 360 : 0;
    sprites.push_back({Affine::translation(ux(rng), uy(rng)) * Affine::rotationDegrees(turn) *
                           Affine::scaling(scale, scale) * Affine::translation(-kTex / 2, -kTex / 2),
                       0.3 + unit(rng) * 0.7});
    area += scale * scale * kTex * kTex;
  }
  for (auto _ : state) {
    for (const Sprite& s : sprites) blitSprite(target, padded, s.toDevice, s.alpha, mode);
    benchmark::DoNotOptimize(canvas.data());
  }
  state.counters["ns_per_pixel"] = benchmark::Counter(
      area * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A screen-sized texture flipped about its vertical axis, multiplied at alpha 0.1.
void BM_BlitMirroredScreen(benchmark::State& state) {
  constexpr int kW = 960, kH = 640;
  std::vector<std::uint32_t> texels(kW * kH);
  std::mt19937 rng(5);
  for (auto& t : texels) t = 0xff000000u | static_cast<std::uint32_t>(rng() & 0xffffffu);
  const PaddedPixels padded = PaddedPixels::from(texels.data(), kW, kH, kW * 4);
  std::vector<std::uint32_t> canvas(kW * kH, 0xff203040u);
  const BlitTarget target{canvas.data(), kW * 4, kW, kH, 0, 0, kW, kH};
  const Affine mirrored{-1, 0, 0, 1, kW, 0};
  for (auto _ : state) {
    blitSprite(target, padded, mirrored, 0.1, BlendMode::Multiply);
    benchmark::DoNotOptimize(canvas.data());
  }
  state.counters["ns_per_pixel"] = benchmark::Counter(
      double(kW) * kH * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A texture larger than the screen, one texel a pixel, turned by 2 degrees about the screen's
// centre and multiplied at alpha 0.8: every pixel of the screen is sampled.
void BM_BlitTiltedScreen(benchmark::State& state) {
  constexpr int kW = 960, kH = 640, kTexW = 1056, kTexH = 1280;
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(kTexW) * kTexH);
  std::mt19937 rng(6);
  for (int y = 0; y < kTexH; ++y) {
    const std::uint32_t grey = y % 4 < 2 ? 0xffffffffu : 0xff000000u | (rng() & 0x3f3f3fu);
    for (int x = 0; x < kTexW; ++x) texels[static_cast<std::size_t>(y) * kTexW + x] = grey;
  }
  const PaddedPixels padded = PaddedPixels::from(texels.data(), kTexW, kTexH, kTexW * 4);
  std::vector<std::uint32_t> canvas(kW * kH, 0xff203040u);
  const BlitTarget target{canvas.data(), kW * 4, kW, kH, 0, 0, kW, kH};
  const Affine tilted = Affine::translation(kW / 2.0, kH / 2.0) * Affine::rotationDegrees(2) *
                        Affine::translation(-kTexW / 2.0, -kTexH / 2.0);
  for (auto _ : state) {
    blitSprite(target, padded, tilted, 0.8, BlendMode::Multiply);
    benchmark::DoNotOptimize(canvas.data());
  }
  state.counters["ns_per_pixel"] = benchmark::Counter(
      double(kW) * kH * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// An opaque upright image filling the screen through `scale` (texels to pixels), drawn
// normally: a backdrop a little larger than the screen, or one made at half its resolution.
void blitBackdrop(benchmark::State& state, double scale) {
  constexpr int kW = 960, kH = 640;
  const int texW = static_cast<int>(std::ceil(kW / scale)), texH = static_cast<int>(std::ceil(kH / scale));
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(texW) * texH);
  std::mt19937 rng(7);
  for (auto& t : texels) t = 0xff000000u | static_cast<std::uint32_t>(rng() & 0xffffffu);
  const PaddedPixels padded = PaddedPixels::from(texels.data(), texW, texH, texW * 4);
  std::vector<std::uint32_t> canvas(kW * kH, 0xff203040u);
  const BlitTarget target{canvas.data(), kW * 4, kW, kH, 0, 0, kW, kH};
  const Affine placed = Affine::translation(0.25, 0.25) * Affine::scaling(scale, scale);
  for (auto _ : state) {
    blitSprite(target, padded, placed, 1, BlendMode::Normal);
    benchmark::DoNotOptimize(canvas.data());
  }
  state.counters["ns_per_pixel"] = benchmark::Counter(
      double(kW) * kH * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A small soft image enlarged five times and turned, screened over the scene as a beam of
// light is: neighbouring pixels share most of their texels.
void BM_BlitEnlargedTurnedScreen(benchmark::State& state) {
  constexpr int kW = 960, kH = 640, kTex = 64;
  std::vector<std::uint32_t> texels(kTex * kTex);
  for (int y = 0; y < kTex; ++y) {
    for (int x = 0; x < kTex; ++x) {
      const auto a = static_cast<std::uint32_t>(255 * (kTex - 1 - y) / (kTex - 1));
      texels[y * kTex + x] = a << 24 | a << 16 | a << 8 | a * x / (kTex - 1);
    }
  }
  const PaddedPixels padded = PaddedPixels::from(texels.data(), kTex, kTex, kTex * 4);
  std::vector<std::uint32_t> canvas(kW * kH, 0xff203040u);
  const BlitTarget target{canvas.data(), kW * 4, kW, kH, 0, 0, kW, kH};
  const Affine beam = Affine::translation(kW / 2.0, kH / 2.0) * Affine::rotationDegrees(10) *
                      Affine::scaling(5, 5) * Affine::translation(-kTex / 2.0, -kTex / 2.0);
  for (auto _ : state) {
    blitSprite(target, padded, beam, 0.7, BlendMode::Screen);
    benchmark::DoNotOptimize(canvas.data());
  }
  state.counters["ns_per_pixel"] = benchmark::Counter(
      25.0 * kTex * kTex * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BlitShrunkBackdrop(benchmark::State& s) { blitBackdrop(s, 0.95); }
void BM_BlitDoubledBackdrop(benchmark::State& s) { blitBackdrop(s, 2); }

void BM_BlitSpritesAdd(benchmark::State& s) { blit(s, BlendMode::Add); }
void BM_BlitSpritesNormal(benchmark::State& s) { blit(s, BlendMode::Normal); }
// Scaled but not turned, as most of a still shot and many interface images are.
void BM_BlitUprightSpritesNormal(benchmark::State& s) { blit(s, BlendMode::Normal, false); }

BENCHMARK(BM_BlitSpritesAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitSpritesNormal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitUprightSpritesNormal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitMirroredScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitTiltedScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitEnlargedTurnedScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitShrunkBackdrop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitDoubledBackdrop)->Unit(benchmark::kMillisecond);

}  // namespace
