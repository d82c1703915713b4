// Every filter over a full screen: 480 x 320 at scale 1 and 960 x 640 at scale 2, in ms of wall
// time, with the renderer's threads to split the work where the filter does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/filters/apply.hpp"
#include "render/worker_pool.hpp"

namespace {

using platform::Filter;
using platform::FilterKind;

// A screenful: smooth colour with noise, opaque but for a transparent band, like a capture of
// a scene with a gap in it.
std::vector<std::uint32_t> screen(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  std::mt19937 random(1);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t noise = random() % 32;
      const std::uint32_t r = (x * 255 / width + noise) % 256, g = (y * 255 / height) % 256;
      const std::uint32_t b = ((x + y) % 200) + noise;
      const bool gap = y > height / 3 && y < height / 3 + 20;
      pixels[static_cast<std::size_t>(y) * width + x] = gap ? 0 : 0xff000000u | r << 16 | g << 8 | b;
    }
  }
  return pixels;
}

struct Case {
  const char* name;
  Filter filter;
};

std::vector<Case> cases() {
  return {
      {"blur/r4", Filter(FilterKind::Blur).with("radius", 4)},
      {"blur/r16", Filter(FilterKind::Blur).with("radius", 16)},
      {"zoomBlur/i0.1", Filter(FilterKind::ZoomBlur).with("intensity", 0.1).with("grain", 4)},
      {"zoomBlur/i1", Filter(FilterKind::ZoomBlur).with("intensity", 1).with("grain", 4)},
      {"colorPolynomial/night", Filter::colorPolynomial({0, 0.3, 0, 0, 0, 0, 0.06, 0.28, 0, 0.56,
                                                         0, 0.36, 0, 1, 0, 0})},
      {"desaturate", Filter(FilterKind::Desaturate).with("intensity", 0.7)},
      {"greyscale", Filter(FilterKind::Greyscale)},
      {"duotone", Filter(FilterKind::Duotone).with("darkR", 0.2).with("darkB", 0.3)},
      {"sepia", Filter(FilterKind::Sepia)},
      {"invert", Filter(FilterKind::Invert)},
      {"contrast", Filter(FilterKind::Contrast).with("contrast", 1.5)},
      {"brightness", Filter(FilterKind::Brightness).with("intensity", 0.2)},
      {"vignette", Filter(FilterKind::Vignette)},
      {"channelOffset", Filter(FilterKind::ChannelOffset).with("xOffset", 3.7).with("yOffset", 2)},
      {"median", Filter(FilterKind::Median)},
      {"iris", Filter(FilterKind::Iris).with("aperture", 0.1).with("aspectRatio", 1.5)},
      {"swirl", Filter(FilterKind::Swirl).with("intensity", 2)},
      {"woodCut", Filter(FilterKind::WoodCut).with("intensity", 0.8)},
      {"wobble", Filter(FilterKind::Wobble).with("amplitude", 3.5)},
  };
}

// range(0) is the scale; `threads` 0 takes the renderer's count.
void runFilterOn(benchmark::State& state, const Filter& filter, int threads) {
  const int scale = static_cast<int>(state.range(0));
  const int width = 480 * scale, height = 320 * scale;
  std::vector<std::uint32_t> pixels = screen(width, height);
  platform::PixelView view = platform::PixelView::tight(pixels.data(), width, height);
  platform::FilterScratch scratch;
  // The renderer's threads, as a layer's filter gets them.
  platform::WorkerPool workers(threads > 0 ? threads : platform::WorkerPool::defaultThreads());
  const platform::FilterParallel parallel{
      workers.parts(), [&workers](const std::function<void(int)>& work) { workers.run(work); }};
  platform::applyFilter(filter, view, scratch, scale, parallel);  // the scratch grows once, here
  for (auto _ : state) {
    platform::applyFilter(filter, view, scratch, scale, parallel);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}

void runFilter(benchmark::State& state, const Filter& filter) { runFilterOn(state, filter, 0); }
void runFilterOneThread(benchmark::State& state, const Filter& filter) {
  runFilterOn(state, filter, 1);
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases()) {
    benchmark::RegisterBenchmark((std::string("BM_Filter/") + c.name).c_str(), runFilter, c.filter)
        ->Arg(1)
        ->Arg(2)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();  // the work may be split between threads
  }
  // Every filter at scale 2 on one thread: the cost of its passes alone, which a loaded
  // machine blurs less than the wall time of the split work.
  for (const Case& c : cases()) {
    benchmark::RegisterBenchmark((std::string("BM_FilterOneThread/") + c.name).c_str(),
                                 runFilterOneThread, c.filter)
        ->Arg(2)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
