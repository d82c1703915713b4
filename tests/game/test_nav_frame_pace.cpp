// The frame pace: the time each frame carries, the smoothed frames per second, and the
// particles stepped on by it, except on a frame after a gap.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "nav/frame_pace.hpp"
#include "nav/screen_router.hpp"
#include "platform/display/texture.hpp"
#include "platform/particles/particles.hpp"
#include "platform/runtime.hpp"
#include "services/game_keys.hpp"
#include "support/runtime_options.hpp"

namespace vostrel::nav {
namespace {

struct PaceCase {
  const char* name;
  std::vector<double> frames;  // loop times, ms
  double lastDelta;
  bool lastMoves;
  double fps;  // after the last frame
};

TEST(FramePace, SmoothsTheRateAndLeavesItAloneAcrossGaps) {
  const std::vector<PaceCase> cases = {
      {"the first frame", {5000}, 5000, false, 30},
      {"a frame a 50 ms on", {0, 50}, 50, true, 0.9 * 30 + 0.1 * 20},
      {"the rate floors 1000 / delta", {0, 30}, 30, true, 0.9 * 30 + 0.1 * 33},
      {"two frames on", {0, 50, 100}, 50, true, 0.9 * (0.9 * 30 + 2) + 2},
      {"exactly a second is still a frame", {0, 1000}, 1000, true, 0.9 * 30 + 0.1 * 1},
      {"1500 ms on is a gap", {0, 50, 1550}, 1500, false, 0.9 * 30 + 2},
      {"the frame after a gap counts again", {0, 1500, 1550}, 50, true, 0.9 * 30 + 2},
      {"no time at all leaves the rate", {0, 50, 50}, 0, true, 0.9 * 30 + 2},
  };
  for (const PaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    FramePace pace(30);
    FramePace::Step step;
    for (const double at : c.frames) step = pace.frame(at);
    EXPECT_DOUBLE_EQ(step.deltaMs, c.lastDelta);
    EXPECT_EQ(step.moves, c.lastMoves);
    EXPECT_NEAR(pace.fps(), c.fps, 1e-9);
    EXPECT_TRUE(std::isfinite(pace.fps()));
  }
}

class Screen : public GameHooks {
 public:
  void enterFrame(const platform::FrameEvent& event) override { deltas.push_back(event.deltaMs); }
  std::vector<double> deltas;
};

class Front : public ScreenFront {
 public:
  bool isPaused() const override { return false; }
  GameHooks* sceneHooks() const override { return scene; }
  GameHooks* overlayHooks() const override { return nullptr; }
  void refreshStillShot() override {}
  GameHooks* scene = nullptr;
};

// One frame a second: between frames the clock can be moved without one, to open a gap.
platform::RuntimeOptions secondFrames() {
  platform::RuntimeOptions options = platform::testing::logicOnly();
  options.framesPerSecond = 1;
  return options;
}

TEST(ScreenRouterPace, AFrameAfterAGapPassesItsDeltaAndMovesNothing) {
  platform::Runtime rt{secondFrames()};
  GameKeys keys{rt.events()};
  platform::Particles particles(3);
  platform::ParticleType dot;
  const std::vector<std::uint32_t> pixel(1, 0xffffffff);
  dot.frames = {platform::Texture::fromPixels(1, 1, pixel.data())};
  dot.lifeMs = 100'000;
  particles.defineType("dot", dot);
  platform::Emitter& emitter = particles.createEmitter(rt.stage(), "spout");
  ASSERT_TRUE(particles.attach(emitter, "dot", platform::Emission{.perSecond = 10}));
  emitter.start();

  Screen screen;
  Front front;
  front.scene = &screen;
  ScreenRouter router(front, {.runtime = rt, .keys = keys, .particles = particles});
  router.listen();

  rt.stepFrames(1);  // the first frame moves nothing
  EXPECT_EQ(emitter.born(), 0u);
  EXPECT_EQ(router.fps(), 30);
  rt.stepFrames(1);  // a second on: counted
  const auto bornBefore = emitter.born();
  EXPECT_GT(bornBefore, 0u);
  const double fpsBefore = router.fps();
  EXPECT_NEAR(fpsBefore, 0.9 * 30 + 0.1 * 1, 1e-9);

  rt.advance(500);   // no frame falls in it
  rt.stepFrames(1);  // 1500 ms after the last frame
  ASSERT_EQ(screen.deltas.size(), 3u);
  EXPECT_DOUBLE_EQ(screen.deltas.back(), 1500) << "the screen still hears how long it was";
  EXPECT_EQ(router.fps(), fpsBefore);
  EXPECT_EQ(emitter.born(), bornBefore) << "the particles did not leap over the gap";

  rt.stepFrames(1);
  EXPECT_GT(emitter.born(), bornBefore) << "the next frame steps them again";
}

}  // namespace
}  // namespace vostrel::nav
