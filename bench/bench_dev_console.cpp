// The developer console under a long run: one routed line into a console already holding as
// many lines as it keeps (the oldest then goes), and a frame at scale 2 with the full console
// shown over the screen, against the 33.3 ms a frame has at 30 fps.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "dev/console.hpp"
#include "dev/log_router.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "screen_frames.hpp"

namespace {

using namespace vostrel;

constexpr int kFramesTimed = 10;
constexpr double kScrolledMs = 1100;

std::tm benchTime() {
  std::tm local{};
  local.tm_min = 12;
  local.tm_sec = 34;
  return local;
}

void fill(dev::Console& console) {
  for (std::size_t i = 0; i < dev::Console::kKeptLines; ++i) {
    console.print("INFO", "Scene", "top", "createScene", "line", i);
  }
}

// Lines go to the console alone: the output behind the router writes nothing.
class SilentOutput {
 public:
  SilentOutput() : previous_(platform::setLogSink([](std::string_view, std::string_view) {})) {}
  ~SilentOutput() { platform::setLogSink(std::move(previous_)); }
  SilentOutput(const SilentOutput&) = delete;
  SilentOutput& operator=(const SilentOutput&) = delete;

 private:
  platform::LogSink previous_;
};

void BM_ConsoleLog(benchmark::State& state) {
  const SilentOutput silent;
  platform::RuntimeOptions options;
  options.render = false;
  platform::Runtime runtime(options);
  dev::Console console(runtime, benchTime, dev::ConsoleOptions{});
  fill(console);
  dev::LogRouter router(console);
  long i = 0;
  for (auto _ : state) platform::print("INFO", "Network", "request", "user/getMail", ++i);
  state.counters["lines"] = static_cast<double>(console.lines().size());
}
BENCHMARK(BM_ConsoleLog)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ConsoleFrame(benchmark::State& state) {
  platform::Runtime runtime(bench::drawingAtScale2());
  dev::Console console(runtime, benchTime, dev::ConsoleOptions{});
  fill(console);
  console.show();
  runtime.advance(kScrolledMs);
  bench::timeFrames(state, runtime, kFramesTimed);
}
BENCHMARK(BM_ConsoleFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
