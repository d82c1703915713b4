// Particle emission on the stepped clock: how many are born for a rate, delay, duration and
// loop, stopping, the cap, reuse of the particle images and repeatability with a seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display/image.hpp"
#include "platform/particles/particles.hpp"
#include "platform/runtime.hpp"

namespace platform {
namespace {

// Counts births and living particles after known stretches of stepped time. Most tests build a
// Scene, let emitterWith define a type, attach it to an emitter at some rate and start it, then
// advance the runtime and compare born, liveParticles and the number of child images. The usual
// type lives far longer than any test, so living and born agree unless a test shortens the life or
// caps the emitter. A seed given to the scene fixes the random choices.
std::shared_ptr<Texture> solid(int size, std::uint32_t argb = 0xffffffff) {
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size), argb);
  return Texture::fromPixels(size, size, pixels.data());
}

RuntimeOptions logicOnly(double fps = 30) {
  RuntimeOptions o;
  o.render = false;
  o.framesPerSecond = fps;
  return o;
}

// A runtime whose frames move the particles; the first frame (no elapsed time) is behind it.
struct Scene {
  explicit Scene(std::uint32_t seed = 7, double fps = 30) : runtime(logicOnly(fps)), particles(seed) {
    particles.updateEachFrame(runtime.events());
    runtime.stepFrames(1);
  }
  Runtime runtime;
  Particles particles;
};

// 100 seconds of life outlasts each test here, so a death never disturbs a count unless the test
// sets a shorter life.
ParticleType longLived() {
  ParticleType t;
  t.frames = {solid(4)};
  t.lifeMs = 100'000;
  return t;
}

// The type and emitter names are fixed, so this is meant to be called once per scene. The emitter
// is already running when it is returned; one that must stay idle has to be made by hand.
Emitter& emitterWith(Scene& s, Emission emission, ParticleType type = longLived(), EmitterOptions o = {}) {
  s.particles.defineType("dot", std::move(type));
  Emitter& e = s.particles.createEmitter(s.runtime.stage(), "spout", o);
  EXPECT_TRUE(s.particles.attach(e, "dot", emission));
  e.start();
  return e;
}

struct RateCase {
  double perSecond;
  double ms;
};

class ParticleEmissionRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(ParticleEmissionRate, BirthsMatchRateTimesTimeWithinOne) {
  const RateCase c = GetParam();
  Scene s;
  Emitter& e = emitterWith(s, Emission{c.perSecond});
  s.runtime.advance(c.ms);
  const double expected = c.perSecond * c.ms / 1000;
  // The first birth comes at the start and not after a full interval, hence the tolerance of one:
  // at 0.1 a second for one second 0.1 is expected and 1 is born.
  EXPECT_NEAR(static_cast<double>(e.born()), expected, 1.0);
  EXPECT_EQ(e.liveParticles(), e.born());  // nothing has died yet
}

INSTANTIATE_TEST_SUITE_P(Rates, ParticleEmissionRate,
                         ::testing::Values(RateCase{10, 1000}, RateCase{30, 2000}, RateCase{7, 3000},
                                           RateCase{200, 500}, RateCase{0.5, 5000},
                                           RateCase{0.1, 1000}, RateCase{1000, 100}));

TEST(ParticleEmission, RateZeroSendsNothingAndAnIdleEmitterNothingEither) {
  Scene s;
  Emitter& none = emitterWith(s, Emission{0});
  s.particles.defineType("dot", longLived());
  // Given a type and a rate but not started, to show that attaching alone sends nothing.
  Emitter& idle = s.particles.createEmitter(s.runtime.stage(), "idle");
  s.particles.attach(idle, "dot", Emission{50});
  s.runtime.advance(1000);
  EXPECT_EQ(none.born(), 0u);
  EXPECT_EQ(idle.born(), 0u);
  EXPECT_FALSE(idle.running());
}

TEST(ParticleEmission, CountDoesNotDependOnTheFrameRate) {
  std::vector<std::uint64_t> counts;
  for (double fps : {30.0, 60.0, 7.5}) {
    Scene s(7, fps);
    Emitter& e = emitterWith(s, Emission{13});
    // A whole number of frames at each rate: 72, 144 and 18. The counts must then be equal, not
    // just close, so no fraction of a birth may be lost between frames.
    s.runtime.advance(2400);
    counts.push_back(e.born());
  }
  EXPECT_EQ(counts[0], counts[1]);
  EXPECT_EQ(counts[0], counts[2]);
}

struct CourseCase {
  const char* name;
  // Rate per second, then duration and delay in ms; a duration left out means endless.
  Emission emission;
  bool loop;
  double ms;
  double activeMs;  // sending time within ms
  bool runningAfter;
};

class ParticleEmissionWindow : public ::testing::TestWithParam<CourseCase> {};

TEST_P(ParticleEmissionWindow, SendsOnlyWithinItsWindow) {
  const CourseCase c = GetParam();
  Scene s;
  EmitterOptions o;
  o.loop = c.loop;
  Emitter& e = emitterWith(s, c.emission, longLived(), o);
  s.runtime.advance(c.ms);
  // For the looping case, sending runs from 300 to 800, 1100 to 1600 and 1900 to 2000 ms, 1100 ms
  // in all, so 11 births at 10 a second.
  EXPECT_NEAR(static_cast<double>(e.born()), c.emission.perSecond * c.activeMs / 1000, 1.0) << c.name;
  EXPECT_EQ(e.running(), c.runningAfter) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ParticleEmissionWindow,
    ::testing::Values(
        CourseCase{"still waiting for its delay", Emission{10, 1000, 500}, false, 400, 0, true},
        CourseCase{"delay then part of it", Emission{10, 1000, 500}, false, 1000, 500, true},
        CourseCase{"duration over, no loop", Emission{10, 500, 300}, false, 2000, 500, false},
        // The course is 800 ms long: 500 + 500 + the first 100 of the third run.
        CourseCase{"looping", Emission{10, 500, 300}, true, 2000, 1100, true},
        CourseCase{"endless", Emission{20}, false, 3000, 3000, true}),
    [](const auto& param) {
      std::string n = param.param.name;
      // Test names may hold only letters, digits and underscores, so the spaces and commas of the
      // readable names are replaced. The cast matters because isalnum is undefined for negative
      // char values.
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST(ParticleEmission, ALoopStartsEachRunWithABirth) {
  Scene s;
  EmitterOptions o;
  o.loop = true;
  // One birth per run: the next would be due long after the run ends.
  Emitter& e = emitterWith(s, Emission{0.01, 200, 0}, longLived(), o);
  s.runtime.advance(900);  // runs begin at 0, 200, 400, 600 and 800
  EXPECT_EQ(e.born(), 5u);
}

TEST(ParticleEmission, StopEndsBirthsAndTheLivingFinishTheirLives) {
  Scene s;
  ParticleType t = longLived();
  t.lifeMs = 1000;
  Emitter& e = emitterWith(s, Emission{10}, t);
  s.runtime.advance(500);
  const auto bornBeforeStop = e.born();
  ASSERT_GT(bornBeforeStop, 3u);
  e.stop();
  s.runtime.advance(400);
  EXPECT_EQ(e.born(), bornBeforeStop);
  EXPECT_EQ(e.liveParticles(), bornBeforeStop);  // the oldest is 900 ms old
  s.runtime.advance(200);
  EXPECT_LT(e.liveParticles(), bornBeforeStop);
  // Now 1600 ms after the start. The last birth was no later than 500 ms and lives 1000, so none
  // can be left.
  s.runtime.advance(500);
  EXPECT_EQ(e.liveParticles(), 0u);

  e.start();  // a new run
  s.runtime.advance(100);
  // The count of births carries on over a new start instead of going back to 0.
  EXPECT_GT(e.born(), bornBeforeStop);
}

TEST(ParticleEmission, TheCapHoldsTheLivingAtMost) {
  Scene s;
  EmitterOptions o;
  o.maxParticles = 5;
  Emitter& e = emitterWith(s, Emission{100}, longLived(), o);
  s.runtime.advance(1000);
  EXPECT_EQ(e.liveParticles(), 5u);
  // About 100 births are due and none of the living make room, so 95 or so are skipped. They must
  // not leave spare images behind either.
  EXPECT_EQ(e.numChildren(), 5u);
}

TEST(ParticleEmission, ParticleImagesAreReusedOnceTheLivingLevelOff) {
  Scene s;
  ParticleType t = longLived();
  t.lifeMs = 500;
  Emitter& e = emitterWith(s, Emission{30}, t);
  s.runtime.advance(1000);
  const std::size_t images = e.numChildren();
  EXPECT_LE(images, 17u);  // 15 alive at once, give or take a birth per frame
  s.runtime.advance(5000);
  EXPECT_NEAR(static_cast<double>(e.born()), 180, 1);
  // Some 150 more births went by without one new image: each must have taken over the image of a
  // dead particle.
  EXPECT_EQ(e.numChildren(), images);
}

struct Snapshot {
  double x, y, rotation, alpha, scale;
  // Compares the doubles exactly, so a repeated run has to match to the last bit.
  bool operator==(const Snapshot&) const = default;
};

std::vector<Snapshot> runVaried(std::uint32_t seed) {
  Scene s(seed);
  ParticleType t = longLived();
  // Each pair is a middle value and a spread, so every birth draws random numbers for speed,
  // direction, rotation, alpha, scale and place.
  t.speed = {40, 30};
  t.direction = {0, 180};
  t.rotation = {0, 180};
  t.alpha = {0.5, 0.5};
  t.scale = {1, 0.5};
  t.shape = EmissionShape::circle(50);
  Emitter& e = emitterWith(s, Emission{20}, t, EmitterOptions{.x = 240, .y = 160});
  s.runtime.advance(2000);
  std::vector<Snapshot> out;
  // No particle dies within the 2 seconds, so the children are exactly the 40 born at 20 a second,
  // in a stable order.
  for (std::size_t i = 0; i < e.numChildren(); ++i) {
    const DisplayObject& p = e.child(i);
    out.push_back(Snapshot{p.x, p.y, p.rotation, p.alpha, p.xScale});
  }
  return out;
}

TEST(ParticleEmission, TheSameSeedRepeatsEveryParticle) {
  const auto first = runVaried(99);
  EXPECT_EQ(first.size(), 40u);
  EXPECT_EQ(first, runVaried(99));
  // Guards against a seed that is ignored, which would also make the check above pass.
  EXPECT_NE(first, runVaried(100));
}

TEST(ParticleEmission, ASharedGeneratorIsDrawnFrom) {
  std::mt19937 engine(5);
  Runtime runtime(logicOnly());
  // Given an engine instead of a seed, the particles draw from the caller's own generator, so it
  // must outlive them.
  Particles particles(engine);
  ParticleType t = longLived();
  t.speed = {10, 10};
  particles.defineType("dot", t);
  Emitter& e = particles.createEmitter(runtime.stage(), "spout");
  particles.attach(e, "dot", Emission{10});
  e.start();
  // A copy of the state taken after the start, so the change must come from the update. Comparing
  // engines compares their whole state, and a single number drawn is enough to make them differ.
  const std::mt19937 before = engine;
  // Moves the particles by 500 ms directly, without the runtime's frames.
  particles.update(500);
  EXPECT_NE(engine, before);
}

}  // namespace
}  // namespace platform
