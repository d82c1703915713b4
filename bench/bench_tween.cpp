/*
 * Times the tween engine alone: objects on a bare stage get endless tweens once, then the timed
 * loop only advances a clock and updates them.
 */
#include <benchmark/benchmark.h>

#include "platform/display/group.hpp"
#include "platform/easing.hpp"
#include "platform/tween.hpp"

namespace {

using platform::Property;

// One frame of a busy screen: a thousand objects, each moving, scaling and fading for ever.
void BM_UpdateThousandTweens(benchmark::State& state) {
  constexpr int kTweens = 1000;
  constexpr double kFrameMs = 1000.0 / 30;
  platform::Stage stage;
  platform::Tweens tweens;
  const platform::Easing curves[] = {platform::easing::linear, platform::easing::outQuad,
                                     platform::easing::inOutBack, platform::easing::continuousLoop};
  for (int i = 0; i < kTweens; ++i) {
    auto& object = stage.add<platform::Group>();
    // Since 7 and 4 share no factor, durations and curves pair up in 28 ways: object 9 takes 600
    // ms with outQuad.
    tweens.to(object, {{Property::X, 300}, {Property::XScale, 2}, {Property::Alpha, 0}},
              {.time = 400.0 + i % 7 * 100, .easing = curves[i % 4], .iterations = 0});
  }
  // Kept outside the loop so time runs on across iterations.
  double now = 0;
  for (auto _ : state) {
    now += kFrameMs;
    tweens.update(now);
  }
  benchmark::DoNotOptimize(stage.child(0).x);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_UpdateThousandTweens);

}  // namespace
