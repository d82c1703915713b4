// The game's easing curves: the swings, the jitter and the spring, by function and by name.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "core/patches_easing.hpp"
#include "platform/easing.hpp"

namespace vostrel {
namespace {

struct Point {
  double t, tMax, start, delta, expected;
};

void expectCurve(const char* name, const platform::Easing& curve,
                 const std::vector<Point>& points) {
  for (const Point& p : points) {
    EXPECT_NEAR(curve(p.t, p.tMax, p.start, p.delta), p.expected, 1e-9)
        << name << " at t=" << p.t << " of " << p.tMax;
  }
}

// The swing leads by one time unit: t = 1 starts the period (cos at its top, sin at zero).
const std::vector<Point> kCos = {
    {1, 100, 10, 5, 15},   {26, 100, 10, 5, 10},
    {51, 100, 10, 5, 5},   {76, 100, 10, 5, 10},
    {101, 100, 10, 5, 15}, {0, 100, 0, 1, std::cos(2 * std::numbers::pi * 1.01)},
    {1, 4, -2, 2, 0},      {2, 4, -2, 2, -2},
    {3, 4, -2, 2, -4},
};
const std::vector<Point> kSin = {
    {1, 100, 10, 5, 10},   {26, 100, 10, 5, 5},
    {51, 100, 10, 5, 10},  {76, 100, 10, 5, 15},
    {101, 100, 10, 5, 10}, {0, 100, 0, 1, std::sin(2 * std::numbers::pi * 1.01)},
    {2, 4, 0, 3, -3},      {4, 4, 0, 3, 3},
};
// Default options: 0.0125 at 0.0375, 0.2 at the inflection, 0.792 at 0.25, 0.99935 at the end.
const std::vector<Point> kSpring = {
    {0, 1000, 5, 10, 5},
    {37.5, 1000, 0, 1, 0.0125},
    {75, 1000, 0, 1, 0.2},
    {250, 1000, 0, 100, 100 * (0.8 * (1 - std::exp2(-12 * 0.175 * 0.925)) + 0.2)},
    {1000, 1000, 0, 1, 0.8 * (1 - std::exp2(-12 * 0.925 * 0.925)) + 0.2},
};

TEST(PatchesEasing, SwingsAndSpringAtFixedPoints) {
  expectCurve("cosSwing", cosSwing, kCos);
  expectCurve("sinSwing", sinSwing, kSin);
  expectCurve("inOutSpringCustom()", inOutSpringCustom(), kSpring);
  // Without an ease-in the curve starts at inflectY; without decay it stays there.
  expectCurve("no ease-in", inOutSpringCustom({.inflectX = 0}), {{0, 10, 0, 1, 0.2}});
  expectCurve("no decay", inOutSpringCustom({.decay = 0}),
              {{0.5, 1, 0, 1, 0.2}, {1, 1, 0, 1, 0.2}});
}

TEST(PatchesEasing, RegisteredUnderTheirTweenNames) {
  registerGameEasings(11);
  for (const char* name : {"cos", "sin", "random", "inOutSpring"}) {
    EXPECT_NE(platform::findEasing(name), nullptr) << name;
  }
  expectCurve("cos", *platform::findEasing("cos"), kCos);
  expectCurve("sin", *platform::findEasing("sin"), kSin);
  expectCurve("inOutSpring", *platform::findEasing("inOutSpring"), kSpring);
  const double jitter = (*platform::findEasing("random"))(0, 100, 10, 30);
  EXPECT_GE(jitter, 10);
  EXPECT_LE(jitter, 40);
}

TEST(PatchesEasing, TheJitterIgnoresTimeAndAveragesThreeWholeDraws) {
  Random first(2024), second(2024);
  const platform::Easing a = randomJitter(first);
  const platform::Easing b = randomJitter(second);
  std::set<long> thirds;  // the value in units of delta / 300
  double sum = 0;
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i) {
    const double value = a(i % 7, 100, 20, 60);
    EXPECT_DOUBLE_EQ(value, b(50, 1, 20, 60));  // the same draws whatever the time
    const double units = (value - 20) / 60 * 300;
    ASSERT_NEAR(units, std::round(units), 1e-9);
    thirds.insert(std::lround(units));
    sum += value;
  }
  EXPECT_GE(*thirds.begin(), 0);
  EXPECT_LE(*thirds.rbegin(), 300);
  EXPECT_NEAR(sum / kDraws, 50, 1.5);  // most often near start + delta / 2
  EXPECT_GT(thirds.size(), 150u);      // not stuck on a few values
}

}  // namespace
}  // namespace vostrel
