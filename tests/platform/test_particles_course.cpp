// A particle's course on the stepped clock: its life, fades and growth at known ages, its
// motion under speed, weight and force fields, where it is born in its shape, and its end
// off screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/display/image.hpp"
#include "platform/particles/particles.hpp"
#include "platform/runtime.hpp"

namespace platform {
namespace {

// Drives single particles and small bursts with a stepped clock and compares their fields with
// values worked out by hand. Scene owns the runtime and the particle system, and its emit defines
// a type, attaches it to a new emitter and starts it. The test then advances time, which moves the
// particles through the runtime's frame events, and reads the emitter's child images through shown
// or only. Those images hold positions in the emitter's own space, so expected values are relative
// to the emitter. Since births depend on a fixed seed, each run repeats.
std::shared_ptr<Texture> solid(int size, std::uint32_t argb = 0xffffffff) {
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size), argb);
  return Texture::fromPixels(size, size, pixels.data());
}

// Nothing is drawn. The frame rate is a parameter because some tests must give the same result
// whatever the length of a frame.
RuntimeOptions logicOnly(double fps = 30) {
  RuntimeOptions o;
  o.render = false;
  o.framesPerSecond = fps;
  return o;
}

// The runtime is declared before the particles because its events drive them: it is built first
// and destroyed last. The fixed seed 11 makes the random choices repeat.
struct Scene {
  explicit Scene(double fps = 30) : runtime(logicOnly(fps)), particles(11) {
    particles.updateEachFrame(runtime.events());
    runtime.stepFrames(1);  // the first frame has no elapsed time
  }
  // Starts an emitter of `type`; with the default rate it sends one particle, at once.
  Emitter& emit(ParticleType type, EmitterOptions o = {}, double perSecond = 0.0001) {
    // A type without frames gets a 4 by 4 white square, so its half width is 2 units. Tests that
    // care about size set the frames themselves.
    if (type.frames.empty()) type.frames = {solid(4)};
    // The counter goes up first and then names both the type and the emitter, for example t1 and
    // e1, so several emitters can live in one scene without replacing each other.
    particles.defineType("t" + std::to_string(++types), std::move(type));
    Emitter& e = particles.createEmitter(runtime.stage(), "e" + std::to_string(types), o);
    // A rate of 0.0001 a second puts the second birth 10,000 seconds after the first, far beyond
    // any test, so the emitter keeps to one particle.
    particles.attach(e, "t" + std::to_string(types), Emission{perSecond});
    e.start();
    return e;
  }
  Runtime runtime;
  Particles particles;
  int types = 0;
};

// Images of dead particles may stay on as hidden children, so the child count is not the number
// alive and visibility decides. The cast relies on each child of an emitter being an Image.
std::vector<const Image*> shown(const Emitter& e) {
  std::vector<const Image*> out;
  for (std::size_t i = 0; i < e.numChildren(); ++i) {
    const auto& image = static_cast<const Image&>(e.child(i));
    if (image.isVisible) out.push_back(&image);
  }
  return out;
}

const Image& only(const Emitter& e) {
  const auto images = shown(e);
  EXPECT_EQ(images.size(), 1u);
  // The expectation above does not stop the test, so at() is used: with no visible image it throws
  // instead of reading past the end.
  return *images.at(0);
}

// --- life --------------------------------------------------------------------------------

TEST(ParticleLife, EndsOnTheFrameItsLifeRunsOut) {
  Scene s;
  ParticleType t;
  t.lifeMs = 500;
  Emitter& e = s.emit(t);
  s.runtime.stepFrames(14);  // 466.7 ms
  EXPECT_EQ(e.liveParticles(), 1u);
  s.runtime.stepFrames(1);  // 500 ms
  EXPECT_EQ(e.liveParticles(), 0u);
  EXPECT_TRUE(shown(e).empty());
}

TEST(ParticleLife, VariedLivesEndWithinTheirRange) {
  Scene s;
  ParticleType t;
  // A middle value and a spread: lives fall between 400 and 600 ms. That is why all are alive when
  // the oldest is 400 ms old, and none when the youngest is 600.
  t.lifeMs = {500, 100};
  Emitter& e = s.emit(t, {}, 300);
  s.runtime.advance(100);
  e.stop();
  const auto born = e.born();
  // 300 a second for 100 ms makes about 30 births; one fewer is allowed for where the last one
  // falls.
  ASSERT_GE(born, 29u);
  s.runtime.advance(300);  // the youngest is 300 ms old, the oldest 400
  EXPECT_EQ(e.liveParticles(), born);
  s.runtime.advance(300);  // 600 to 700 ms
  EXPECT_EQ(e.liveParticles(), 0u);
}

// --- alpha and scale ---------------------------------------------------------------------

struct Checkpoint {
  // Measured from the birth, not from the previous checkpoint.
  double ageMs;
  bool alive;
  // Not looked at when alive is false.
  double value;
};

// Walks one particle through its checkpoints and compares the display field that `field` points
// to, such as alpha or xScale. Ages must rise down the list, since the clock only moves forward.
void expectTimeline(Scene& s, Emitter& e, const std::vector<Checkpoint>& points,
                    double DisplayObject::*field) {
  double age = 0;
  for (const Checkpoint& p : points) {
    // Only the difference is advanced: going from age 100 to age 300 steps 200 ms.
    s.runtime.advance(p.ageMs - age);
    age = p.ageMs;
    ASSERT_EQ(e.liveParticles(), p.alive ? 1u : 0u) << "at " << p.ageMs << " ms";
    if (p.alive) {
      EXPECT_NEAR(only(e).*field, p.value, 1e-9) << "at " << p.ageMs << " ms";
    }
  }
}

TEST(ParticleFade, RisesThenFadesOutAtKnownTimes) {
  Scene s;
  ParticleType t;
  t.lifeMs = 2000;
  t.alpha = 0.2;
  t.fadeInSpeed = 1;
  t.fadeOutSpeed = -2;  // the size counts
  // Alpha climbs from 0.2 by 1 a second to 0.7 at 500 ms, then drops by 2 a second. It reaches 0
  // at 850 ms, so the particle is gone by 900 although its life is 2000 ms.
  t.fadeOutDelayMs = 500;
  Emitter& e = s.emit(t);
  expectTimeline(s, e,
                 {{100, true, 0.3}, {300, true, 0.5}, {500, true, 0.7}, {600, true, 0.5},
                  {800, true, 0.1}, {900, false, 0}},
                 &DisplayObject::alpha);
}

TEST(ParticleFade, StopsRisingAtItsLimitAndRisesAllLifeWithoutAFadeOut) {
  Scene s;
  ParticleType limited;
  limited.lifeMs = 2000;
  limited.alpha = 0;
  limited.fadeInSpeed = 2;
  // Rising by 2 a second from 0, the limit is met at 300 ms and then held.
  limited.fadeInLimit = 0.6;
  Emitter& e = s.emit(limited);
  expectTimeline(s, e, {{100, true, 0.2}, {300, true, 0.6}, {1500, true, 0.6}}, &DisplayObject::alpha);
}

TEST(ParticleScale, GrowsToItsLimitThenShrinksAway) {
  Scene s;
  ParticleType t;
  t.lifeMs = 5000;
  t.scale = 0.5;
  t.growSpeed = 2;
  t.growLimit = 1.5;
  t.shrinkSpeed = 1;
  // The scale is 0.5 + 2 * 0.1 = 0.7 at 100 ms and meets its limit of 1.5 at 500. From 1000 ms it
  // loses 1 a second, so it is 0.1 at 2400 and reaches 0 at 2500, which ends the particle well
  // before its life does.
  t.shrinkDelayMs = 1000;
  Emitter& e = s.emit(t);
  expectTimeline(s, e,
                 {{100, true, 0.7}, {500, true, 1.5}, {1000, true, 1.5}, {1300, true, 1.2},
                  {2400, true, 0.1}, {2600, false, 0}},
                 &DisplayObject::xScale);
}

// --- motion ------------------------------------------------------------------------------

class ParticleGravity : public ::testing::TestWithParam<double> {};

TEST_P(ParticleGravity, FallsHalfWeightTimesTimeSquaredAtAnyFrameRate) {
  Scene s(GetParam());
  ParticleType t;
  t.lifeMs = 10'000;
  t.weight = 100;
  Emitter& e = s.emit(t);
  // That is 24 frames at 30 a second, 48 at 60 and 6 at 7.5. A rate that did not divide the time
  // evenly would leave the particle at another age.
  s.runtime.advance(800);  // whole frames at every rate
  // 32 units down, and 128 after twice the time. The tight tolerance rules out a motion step whose
  // error grows with the length of the frame.
  EXPECT_NEAR(only(e).y, 0.5 * 100 * 0.8 * 0.8, 1e-6);
  s.runtime.advance(800);
  EXPECT_NEAR(only(e).y, 0.5 * 100 * 1.6 * 1.6, 1e-6);
  EXPECT_NEAR(only(e).x, 0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ParticleGravity, ::testing::Values(30.0, 60.0, 7.5));

// Directions are in degrees, with 0 pointing up and growing clockwise, while y grows downwards, so
// travelling up gives a negative dy.
struct Aim {
  double emitterDirection, typeDirection, speed;
  double dx, dy;  // after one second
};

class ParticleHeading : public ::testing::TestWithParam<Aim> {};

TEST_P(ParticleHeading, TravelsAlongTheEmittersDirectionPlusTheTypes) {
  const Aim a = GetParam();
  Scene s;
  ParticleType t;
  t.lifeMs = 10'000;
  t.speed = a.speed;
  t.direction = a.typeDirection;
  // The emitter stands away from the origin, yet the expected offsets do not include its place: a
  // particle's x and y are local to its emitter.
  Emitter& e = s.emit(t, EmitterOptions{.x = 200, .y = 100, .direction = a.emitterDirection});
  s.runtime.advance(1000);
  EXPECT_NEAR(only(e).x, a.dx, 1e-6);
  EXPECT_NEAR(only(e).y, a.dy, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Aims, ParticleHeading,
                         ::testing::Values(Aim{0, 0, 50, 0, -50},       // up
                                           Aim{90, 0, 50, 50, 0},       // right
                                           Aim{180, 0, -20, 0, -20},    // down, backwards: up
                                           Aim{90, 90, 30, 0, 30},      // right, turned down
                                           Aim{-90, 0, 10, -10, 0}));  // left

TEST(ParticleRotation, FacesItsTravelWhenAligned) {
  Scene s;
  ParticleType t;
  t.lifeMs = 10'000;
  t.speed = 100;
  t.weight = 100;
  t.alignToMotion = true;
  t.rotation = 5;  // a turn on top of the heading
  Emitter& e = s.emit(t, EmitterOptions{.direction = 90});
  s.runtime.advance(100);
  // After 0.1 s the velocity is (100, 10): the speed to the right plus 100 * 0.1 of fall. Measured
  // clockwise from up, the heading is atan2(vx, -vy), about 95.7 degrees, and the type's own 5
  // come on top.
  EXPECT_NEAR(only(e).rotation, std::atan2(100, -10) * 180 / std::numbers::pi + 5, 1e-6);
  s.runtime.advance(900);  // velocity (100, 100): heading down-right
  EXPECT_NEAR(only(e).rotation, 135 + 5, 1e-6);
}

TEST(ParticleRotation, SpinsFromItsStartAndInheritsTheEmittersDirectionWhenAsked) {
  for (const bool inherit : {false, true}) {
    Scene s;
    ParticleType t;
    t.lifeMs = 10'000;
    t.rotation = 10;
    t.spin = 30;
    t.inheritDirection = inherit;
    Emitter& e = s.emit(t, EmitterOptions{.direction = 45});
    s.runtime.advance(1000);
    // One second of spin adds 30 to the starting 10, giving 40, or 85 when the emitter's 45 is
    // inherited.
    EXPECT_NEAR(only(e).rotation, (inherit ? 45 : 0) + 10 + 30, 1e-9) << inherit;
  }
}

// --- emission shapes ---------------------------------------------------------------------

struct ShapeCase {
  const char* name;
  EmissionShape shape;
  double direction;
  // Tells whether one birth point, relative to the emitter, lies in the shape.
  bool (*inside)(double x, double y);
  // Judges all births together, since a shape that sent everything to its centre would still pass
  // `inside`.
  bool (*spread)(const std::vector<const Image*>&);
};

// The search starts at 0, so a measure that is negative for all images, or an empty list, counts
// as reaching 0.
bool reaches(const std::vector<const Image*>& images, double (*measure)(const Image&), double atLeast) {
  double most = 0;
  for (const Image* i : images) most = std::max(most, measure(*i));
  return most >= atLeast;
}

class ParticleShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ParticleShape, BirthsFallWithinItAndSpreadOverIt) {
  const ShapeCase c = GetParam();
  Scene s;
  ParticleType t;
  t.lifeMs = 10'000;
  t.shape = c.shape;
  // The type has no speed or weight, so after 500 ms the images still lie where they were born.
  // 200 a second gives the 100 births checked below.
  Emitter& e = s.emit(t, EmitterOptions{.x = 240, .y = 160, .direction = c.direction}, 200);
  s.runtime.advance(500);
  const auto images = shown(e);
  ASSERT_EQ(images.size(), 100u);
  for (const Image* i : images) EXPECT_TRUE(c.inside(i->x, i->y)) << c.name << " " << i->x << "," << i->y;
  EXPECT_TRUE(c.spread(images)) << c.name;
}

// Room for rounding where a coordinate is turned by an angle or a distance is measured right at
// the edge.
constexpr double kEps = 1e-9;

// A line lies across the emitter's direction: facing up it spreads along x, and facing right along
// y. Sizes are full lengths centred on the emitter, so 100 allows 50 to each side, and the spread
// checks ask for births close to those ends.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ParticleShape,
    ::testing::Values(
        ShapeCase{"point", EmissionShape::point(), 0,
                  [](double x, double y) { return x == 0 && y == 0; },
                  [](const auto&) { return true; }},
        ShapeCase{"line_across_up", EmissionShape::line(100), 0,
                  [](double x, double y) { return std::abs(y) < kEps && std::abs(x) <= 50; },
                  [](const auto& v) { return reaches(v, [](const Image& i) { return std::abs(i.x); }, 40); }},
        ShapeCase{"line_across_right", EmissionShape::line(100), 90,
                  [](double x, double y) { return std::abs(x) < kEps && std::abs(y) <= 50; },
                  [](const auto& v) { return reaches(v, [](const Image& i) { return std::abs(i.y); }, 40); }},
        ShapeCase{"rectangle", EmissionShape::rectangle(100, 40), 0,
                  [](double x, double y) { return std::abs(x) <= 50 && std::abs(y) <= 20; },
                  [](const auto& v) {
                    return reaches(v, [](const Image& i) { return std::abs(i.x); }, 40) &&
                           reaches(v, [](const Image& i) { return std::abs(i.y); }, 15);
                  }},
        ShapeCase{"circle", EmissionShape::circle(30), 0,
                  [](double x, double y) { return std::hypot(x, y) <= 30 + kEps; },
                  [](const auto& v) {
                    // About 25 of the 100 births should fall in the inner half. Drawing the radius
                    // evenly instead of by area would put about 50 there, which the upper bound of
                    // 45 catches.
                    int inner = 0;
                    for (const Image* i : v) inner += std::hypot(i->x, i->y) < 15 ? 1 : 0;
                    // A quarter of the area lies within half the radius.
                    return inner > 10 && inner < 45 &&
                           reaches(v, [](const Image& i) { return std::hypot(i.x, i.y); }, 27);
                  }},
        ShapeCase{"ring", EmissionShape::ring(30), 0,
                  [](double x, double y) { return std::abs(std::hypot(x, y) - 30) < 1e-6; },
                  [](const auto& v) {
                    // Both sides must be reached, so births crowded onto one part of the ring do
                    // not pass.
                    return reaches(v, [](const Image& i) { return i.x; }, 25) &&
                           reaches(v, [](const Image& i) { return -i.x; }, 25);
                  }}),
    [](const auto& param) { return std::string(param.param.name); });

// --- force fields ------------------------------------------------------------------------

TEST(ParticleFields, PushOnlyTheirGroupWithinTheirReachInContentUnits) {
  Scene s;
  ParticleType pushed;
  pushed.lifeMs = 10'000;
  pushed.fieldGroup = 1;
  // Copied after the life is set, so the two types differ in their group alone.
  ParticleType spared = pushed;
  spared.fieldGroup = 99;
  Emitter& a = s.emit(pushed, EmitterOptions{.x = 100, .y = 100});
  Emitter& b = s.emit(spared, EmitterOptions{.x = 100, .y = 100});
  Emitter& far = s.emit(pushed, EmitterOptions{.x = 400, .y = 100});
  Emitter& stretched = s.emit(pushed, EmitterOptions{.x = 100, .y = 200});
  stretched.xScale = 2;
  // The push is 100 units a second squared to the right, so one second moves a particle 0.5 * 100
  // = 50. The emitter at x 400 is more than 300 away, beyond the radius of 200. The stretched one
  // also moves 50 in content units, which its xScale of 2 makes 25 in its own space.
  s.particles.setField("wind", ForceField{.x = 100, .y = 150, .direction = 90, .strength = 100,
                                          .radius = 200, .group = 1});
  s.runtime.advance(1000);
  EXPECT_NEAR(only(a).x, 50, 1e-6);
  EXPECT_NEAR(only(b).x, 0, 1e-9);
  EXPECT_NEAR(only(far).x, 0, 1e-9);      // out of reach
  EXPECT_NEAR(only(stretched).x, 25, 1e-6);  // 50 on screen

  s.particles.removeField("wind");
  s.runtime.advance(1000);  // coasting at 100 a second
  EXPECT_NEAR(only(a).x, 150, 1e-6);
}

// --- off the screen ----------------------------------------------------------------------

struct OffScreenCase {
  const char* name;
  bool killOutside;
  Bounds screen;
  // The expected outcome, which needs both the mark and bounds that the particle really leaves.
  bool killed;
};

class ParticleOffScreen : public ::testing::TestWithParam<OffScreenCase> {};

TEST_P(ParticleOffScreen, ParticlesLeavingTheBoundsEndOnlyWhenMarked) {
  const OffScreenCase c = GetParam();
  Scene s;
  s.particles.setScreenBounds(c.screen);
  ParticleType t;
  t.lifeMs = 10'000;
  t.speed = 300;
  t.killOutside = c.killOutside;
  // Born at 470 and moving right at 300 a second, a particle passes 480 with its whole width of 4
  // after 12 units, or 40 ms. With a birth about every frame, very few are on screen at a time.
  Emitter& e = s.emit(t, EmitterOptions{.x = 470, .y = 160, .direction = 90}, 30);
  s.runtime.advance(1000);
  if (c.killed) {
    // Only those born in the last few frames are still on screen.
    EXPECT_LE(e.liveParticles(), 3u) << c.name;
    // The 2 is half of the particle's width, so this looks at its left edge and not its centre.
    for (const Image* i : shown(e)) EXPECT_LE(i->localToContent({0, 0}).x - 2, 480) << c.name;
  } else {
    EXPECT_EQ(e.liveParticles(), e.born()) << c.name;
  }
}

// In the last case the particle is marked but gets no further than 770, inside bounds that end at
// 2000, so it is kept.
INSTANTIATE_TEST_SUITE_P(Bounds, ParticleOffScreen,
                         ::testing::Values(OffScreenCase{"killed", true, Bounds{0, 0, 480, 320}, true},
                                           OffScreenCase{"kept", false, Bounds{0, 0, 480, 320}, false},
                                           OffScreenCase{"wider", true, Bounds{0, 0, 2000, 320}, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ParticleOffScreenEdge, ALargeParticleLivesWhilePartOfItShows) {
  Scene s;
  ParticleType t;
  t.frames = {solid(4)};
  // The drawn size decides, not the frame's: half of 100 puts the left edge at 470, where half of
  // the frame's 4 would put it at 518.
  t.width = t.height = 100;
  t.lifeMs = 10'000;
  t.killOutside = true;
  Emitter& e = s.emit(t, EmitterOptions{.x = 520, .y = 160});  // its left edge is at 470
  s.runtime.advance(100);
  EXPECT_EQ(e.liveParticles(), 1u);
}

}  // namespace
}  // namespace platform
