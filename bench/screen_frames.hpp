#pragma once
// What the benchmarks of whole screens share: a runtime drawing every frame at scale 2, the wall
// time of a run of stepped frames, and logs kept quiet while a benchmark runs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/log.hpp"
#include "platform/runtime.hpp"

namespace vostrel::bench {

inline platform::RuntimeOptions drawingAtScale2() {
  platform::RuntimeOptions o;
  o.scale = 2;
  return o;
}

// The wall time of one frame in ms: the mean over `frames` frames of `runtime`.
template <class SteppedRuntime>
double frameMs(SteppedRuntime& runtime, int frames) {
  const auto begin = std::chrono::steady_clock::now();
  runtime.stepFrames(frames);
  const auto spent = std::chrono::steady_clock::now() - begin;
  return std::chrono::duration<double, std::milli>(spent).count() / frames;
}

// Each iteration steps `frames` frames and counts as one frame's time (a manual-time benchmark).
template <class SteppedRuntime>
void timeFrames(benchmark::State& state, SteppedRuntime& runtime, int frames) {
  constexpr double kMsPerSecond = 1000;
  for (auto _ : state) state.SetIterationTime(frameMs(runtime, frames) / kMsPerSecond);
}

// Logs off from its making until it goes, however the benchmark leaves.
class QuietLogs {
 public:
  QuietLogs() : before_(platform::logEnabled()) { platform::setLogEnabled(false); }
  ~QuietLogs() { platform::setLogEnabled(before_); }
  QuietLogs(const QuietLogs&) = delete;
  QuietLogs& operator=(const QuietLogs&) = delete;

 private:
  bool before_;
};

}  // namespace vostrel::bench
