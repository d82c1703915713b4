// The resampler that plays an effect at a pitch, over one second of 44.1 kHz stereo: what the
// first play of a cue at a new pitch costs (later plays find the copy made).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "audio/resample.hpp"

namespace {

constexpr int kRate = 44100;
constexpr int kStereo = 2;

std::vector<std::int16_t> second() {
  std::vector<std::int16_t> samples;
  samples.reserve(std::size_t{kRate} * kStereo);
  for (int k = 0; k < kRate; ++k) {
    const double s = std::sin(2 * std::numbers::pi * 440 * k / kRate);
    samples.push_back(static_cast<std::int16_t>(std::lround(s * 20000)));
    samples.push_back(static_cast<std::int16_t>(std::lround(s * 16000)));
  }
  return samples;
}

// The argument is the pitch in 64ths: 76 is a boost touch after three spheres (1 + 3/16).
void BM_ResampleOneSecond(benchmark::State& state) {
  const std::vector<std::int16_t> sound = second();
  const double pitch = platform::audio_detail::pitchOfSteps(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::int16_t> copy = platform::audio_detail::resample(sound, kStereo, pitch);
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_ResampleOneSecond)->Arg(48)->Arg(76)->Arg(128)->Unit(benchmark::kMillisecond);

}  // namespace
