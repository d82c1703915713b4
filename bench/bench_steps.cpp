#include <benchmark/benchmark.h>

#include "platform/steps.hpp"

namespace {

// A queue of steps that all complete at once, built and run: the cost of one step in the loop.
void BM_RunImmediateSteps(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  int ran = 0;
  for (auto _ : state) {
    platform::Steps steps;
    for (int i = 0; i < count; ++i) {
      steps.then([&ran](platform::StepDone done) {
        ++ran;
        done();
      });
    }
    steps.start();
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RunImmediateSteps)->Arg(100)->Arg(10000);

}  // namespace
