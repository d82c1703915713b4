/*
 * Checks the easing curves against a table of sampled values and then the registry that finds
 * curves by name. The same table drives the value, mirror, edge and lookup tests, so a new row is
 * covered by all four. A curve takes the time, the duration, the start and the delta, in that
 * order. The last test adds entries to the registry and does not take them out again, so their
 * names must not clash with those of built-in curves.
 */
#include "platform/easing.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace platform {
namespace {

using Curve = double (*)(double, double, double, double);

// One row of the table. The name serves both as the label in failure messages and as the key
// looked up in the registry, so it must match the registered spelling.
struct Sampled {
  const char* name;
  Curve curve;
  std::array<double, 5> values;  // at 0, tMax/4, tMax/2, 3tMax/4, tMax
};

// With these inputs a linear curve at 100 ms gives 10 + 20 * 100 / 400 = 15.
constexpr double kStart = 10;
constexpr double kDelta = 20;
constexpr double kMax = 400;

// Reference values worked out with the classic time-domain formulas for start 10, delta 20 and
// a 400 ms duration.
const std::vector<Sampled>& sampledCurves() {
  // Built on the first call and kept, so the returned reference stays valid. A value is the start
  // plus delta times the shape: inQuad at a quarter gives 10 + 20 * 0.0625 = 11.25. Back and
  // elastic curves may leave the range from 10 to 30, as inBack does with 8.24605.
  static const std::vector<Sampled> curves = {
      {"linear", easing::linear, {10, 15, 20, 25, 30}},
      {"inQuad", easing::inQuad, {10, 11.25, 15, 21.25, 30}},
      {"outQuad", easing::outQuad, {10, 18.75, 25, 28.75, 30}},
      {"inOutQuad", easing::inOutQuad, {10, 12.5, 20, 27.5, 30}},
      {"inCubic", easing::inCubic, {10, 10.3125, 12.5, 18.4375, 30}},
      {"outCubic", easing::outCubic, {10, 21.5625, 27.5, 29.6875, 30}},
      {"inOutCubic", easing::inOutCubic, {10, 11.25, 20, 28.75, 30}},
      {"inQuart", easing::inQuart, {10, 10.078125, 11.25, 16.328125, 30}},
      {"outQuart", easing::outQuart, {10, 23.671875, 28.75, 29.921875, 30}},
      {"inOutQuart", easing::inOutQuart, {10, 10.625, 20, 29.375, 30}},
      {"inQuint", easing::inQuint, {10, 10.01953125, 10.625, 14.74609375, 30}},
      {"outQuint", easing::outQuint, {10, 25.25390625, 29.375, 29.98046875, 30}},
      {"inOutQuint", easing::inOutQuint, {10, 10.3125, 20, 29.6875, 30}},
      {"inSine", easing::inSine, {10, 11.5224093498, 15.8578643763, 22.3463313527, 30}},
      {"outSine", easing::outSine, {10, 17.6536686473, 24.1421356237, 28.4775906502, 30}},
      {"inOutSine", easing::inOutSine, {10, 12.9289321881, 20, 27.0710678119, 30}},
      {"inExpo", easing::inExpo, {10, 10.1104854346, 10.625, 13.5355339059, 30}},
      {"outExpo", easing::outExpo, {10, 26.4644660941, 29.375, 29.8895145654, 30}},
      {"inOutExpo", easing::inOutExpo, {10, 10.3125, 20, 29.6875, 30}},
      {"inCirc", easing::inCirc, {10, 10.635083269, 12.6794919243, 16.7712434447, 30}},
      {"outCirc", easing::outCirc, {10, 23.2287565553, 27.3205080757, 29.364916731, 30}},
      {"inOutCirc", easing::inOutCirc, {10, 11.3397459622, 20, 28.6602540378, 30}},
      {"inBack", easing::inBack, {10, 8.71726875, 8.24605, 13.65180625, 30}},
      {"outBack", easing::outBack, {10, 26.34819375, 31.75395, 31.28273125, 30}},
      {"inOutBack", easing::inOutBack, {10, 8.006363125, 20, 31.993636875, 30}},
      {"inElastic", easing::inElastic, {10, 9.88951456544, 9.6875, 11.767766953, 30}},
      {"outElastic", easing::outElastic, {10, 28.232233047, 30.3125, 30.1104854346, 30}},
      {"inOutElastic", easing::inOutElastic, {10, 10.2393888885, 20, 29.7606111115, 30}},
      {"inBounce", easing::inBounce, {10, 10.546875, 14.6875, 20.546875, 30}},
      {"outBounce", easing::outBounce, {10, 19.453125, 25.3125, 29.453125, 30}},
      {"inOutBounce", easing::inOutBounce, {10, 12.34375, 20, 27.65625, 30}},
      {"continuousLoop", easing::continuousLoop, {10, 20, 30, 20, 10}},
  };
  return curves;
}

// The end is taken from the table and not computed as start plus delta, because continuousLoop
// returns to its start and ends at 10, not 30.
double endOf(const Sampled& c) { return c.values.back(); }

TEST(EasingCurves, MatchReferenceValuesAtQuarterPoints) {
  for (const Sampled& c : sampledCurves()) {
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      const double t = kMax * static_cast<double>(i) / 4;
      // The table is rounded to about ten decimals, so an exact comparison would fail for the
      // sine, circle and elastic rows.
      EXPECT_NEAR(c.curve(t, kMax, kStart, kDelta), c.values[i], 1e-8) << c.name << " at t=" << t;
    }
  }
}

TEST(EasingCurves, ScaleWithANegativeDelta) {
  // The curve is a shape times delta: reversing delta mirrors it about start.
  for (const Sampled& c : sampledCurves()) {
    // These times lie between the sampled points. Taking off the start leaves the shape times
    // delta: linear at 150 gives 7.5 up and -7.5 down.
    for (double t : {37.0, 150.0, 333.0}) {
      const double up = c.curve(t, kMax, kStart, kDelta) - kStart;
      const double down = c.curve(t, kMax, kStart, -kDelta) - kStart;
      EXPECT_NEAR(down, -up, 1e-9) << c.name << " at t=" << t;
    }
  }
}

TEST(EasingCurves, PinTheEdges) {
  for (const Sampled& c : sampledCurves()) {
    // The edges are compared exactly: times outside the duration are held at the first or last
    // value, without rounding error.
    EXPECT_EQ(c.curve(-5, kMax, kStart, kDelta), kStart) << c.name;
    EXPECT_EQ(c.curve(0, kMax, kStart, kDelta), kStart) << c.name;
    EXPECT_EQ(c.curve(kMax, kMax, kStart, kDelta), endOf(c)) << c.name;
    EXPECT_EQ(c.curve(kMax + 50, kMax, kStart, kDelta), endOf(c)) << c.name;
    EXPECT_EQ(c.curve(10, 0, kStart, kDelta), endOf(c)) << c.name << " with no duration";
    // Time 0 with no duration is both the start and the end; the end wins, so a transition without
    // length is finished at once.
    EXPECT_EQ(c.curve(0, 0, kStart, kDelta), endOf(c)) << c.name << " with no duration";
    EXPECT_EQ(c.curve(10, -100, kStart, kDelta), endOf(c)) << c.name << " with a negative duration";
  }
}

TEST(EasingRegistry, FindsEveryBuiltInByName) {
  for (const Sampled& c : sampledCurves()) {
    const Easing* found = findEasing(c.name);
    ASSERT_NE(found, nullptr) << c.name;
    for (double t : {0.0, 123.0, 250.0, kMax}) {
      // An exact match is expected, since the registry must run the same formula as the direct
      // call.
      EXPECT_EQ((*found)(t, kMax, kStart, kDelta), c.curve(t, kMax, kStart, kDelta)) << c.name;
    }
  }
}

TEST(EasingRegistry, UnknownNamesFindNothing) {
  // Lookup is exact and respects case, so "Linear" does not find "linear". A miss gives null,
  // which callers must check before use.
  EXPECT_EQ(findEasing("outInQuad"), nullptr);
  EXPECT_EQ(findEasing(""), nullptr);
  EXPECT_EQ(findEasing("Linear"), nullptr);
}

TEST(EasingRegistry, GameCurvesCanBeAddedAndReplaced) {
  // Jumps at half the duration: with 100 ms, start 1 and delta 2, time 10 gives 1 and time 60
  // gives 3.
  registerEasing("test.step", [](double t, double tMax, double start, double delta) {
    return t < tMax / 2 ? start : start + delta;
  });
  const Easing* step = findEasing("test.step");
  ASSERT_NE(step, nullptr);
  EXPECT_EQ((*step)(10, 100, 1, 2), 1);
  EXPECT_EQ((*step)(60, 100, 1, 2), 3);

  // This adds an entry between the two lookups of "test.step". A registry that moved its curves as
  // it grew would leave the earlier pointer dangling.
  registerEasing("test.other", easing::linear);
  registerEasing("test.step", [](double, double, double start, double) { return start; });
  // The pointer handed out earlier still names the curve, now the replacement.
  EXPECT_EQ(findEasing("test.step"), step);
  // The old pointer now runs the replacement, so time 60 gives the start, 1, where it gave 3
  // before.
  EXPECT_EQ((*step)(60, 100, 1, 2), 1);
}

}  // namespace
}  // namespace platform
