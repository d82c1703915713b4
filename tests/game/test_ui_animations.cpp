// Blinkers, ping-pong, repeaters and the neon flicker at fixed times on the stepped clock (a
// frame every 1000 / 30 ms, so the times below fall on frames), and how each one ends: by its
// stop function, by cancelling, or by its object leaving the display.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"
#include "test_ui_fixture.hpp"
#include "ui/animations.hpp"

namespace vostrel::ui {
namespace {

using platform::Property;
using platform::easing::inQuint;
using platform::easing::outQuint;

struct AlphaAt {
  double ms;
  double alpha;
};

class UiAnimation : public testing::UiTest {
 protected:
  platform::Rect& box() { return rt.stage().add<platform::Rect>(10, 10); }

  void expectAlphas(const platform::DisplayObject& object, const std::vector<AlphaAt>& table) {
    for (const AlphaAt& at : table) {
      runTo(at.ms);
      EXPECT_NEAR(object.alpha, at.alpha, 1e-7) << "at " << at.ms << " ms";
    }
  }
};

using UiBlinker = UiAnimation;

TEST_F(UiBlinker, FadesInHoldsAndFadesOutOnceABlink) {
  platform::Rect& dot = box();
  blinker(rt.tweens(), dot, 1000);
  EXPECT_EQ(dot.alpha, 0);
  expectAlphas(dot, {
                        {200, inQuint(200, 400, 0, 1)},
                        {400, 1},
                        {600, 1},  // held for a fifth of the blink
                        {800, outQuint(200, 400, 1, -1)},
                        {1000, 0},
                        {1200, inQuint(200, 400, 0, 1)},  // the next blink
                        {1400, 1},
                        {3000, 0},
                        {3400, 1},
                    });
}

TEST_F(UiBlinker, SecondFormHoldsAWholeBlinkFirstThenFadesInHalves) {
  platform::Rect& dot = box();
  blinker2(rt.tweens(), dot, 1000);
  EXPECT_EQ(dot.alpha, 1);
  expectAlphas(dot, {
                        {500, 1},
                        {1000, 1},
                        {1200, 0.6},
                        {1500, 0},
                        {1800, 0.6},
                        {2000, 1},
                        {2400, 1},
                        {2700, 0.6},
                        {3000, 0},
                    });
}

TEST_F(UiBlinker, StopCancelsEveryTweenOfTheObjectAndShowsIt) {
  for (auto start : {&blinker, &blinker2}) {
    platform::Rect& dot = box();
    StopFunction stop = (*start)(rt.tweens(), dot, 1000);
    rt.tweens().to(dot, {{Property::X, 100}}, {.time = 4000});  // someone else's
    runTo(rt.now() + 1300);
    stop();
    const double x = dot.x;
    EXPECT_EQ(dot.alpha, 1);
    runTo(rt.now() + 3000);
    EXPECT_EQ(dot.alpha, 1);
    EXPECT_EQ(dot.x, x);
    EXPECT_EQ(rt.tweens().count(), 0u);
  }
  EXPECT_TRUE(problems().empty());
}

TEST_F(UiBlinker, EndsWithItsObjectAndItsStopThenDoesNothing) {
  for (auto start : {&blinker, &blinker2}) {
    platform::Rect& dot = box();
    StopFunction stop = (*start)(rt.tweens(), dot, 300);
    runTo(rt.now() + 500);
    dot.removeSelf();
    runTo(rt.now() + 2000);  // freed at the end of the frame; a late callback would be caught
    EXPECT_EQ(rt.tweens().count(), 0u);
    stop();
  }
  EXPECT_TRUE(problems().empty());
}

using UiPingPong = UiAnimation;

// With 1200 ms: a holds for 600, b fades in from 1000 to 1600 while a fades out from 1200 to
// 1800; b fades out from 2200 to 2800, and the next turn begins 400 after b was full, at 2000.
TEST_F(UiPingPong, TheTwoTakeTurns) {
  platform::Rect& a = box();
  platform::Rect& b = box();
  pingPong(rt.tweens(), rt.timers(), a, b, 1200);
  EXPECT_EQ(a.alpha, 1);
  EXPECT_EQ(b.alpha, 0);
  struct Both {
    double ms, a, b;
  };
  const Both table[] = {
      {900, 1, 0},
      {1400, outQuint(200, 600, 1, -1), inQuint(400, 600, 0, 1)},
      {1900, 0, 1},
      // Later turns come round every 2000 ms: a shown, then b.
      {2900, 1, 0},
      {3400, outQuint(200, 600, 1, -1), inQuint(400, 600, 0, 1)},
      {3900, 0, 1},
      {4900, 1, 0},
      {5900, 0, 1},
  };
  for (const Both& at : table) {
    runTo(at.ms);
    EXPECT_NEAR(a.alpha, at.a, 1e-7) << at.ms;
    EXPECT_NEAR(b.alpha, at.b, 1e-7) << at.ms;
  }
}

TEST_F(UiPingPong, StopShowsTheFirstAndHidesTheSecondInEveryPhase) {
  // While the tweens run, and while the next turn waits on its timer (1600 to 2000).
  for (double stopAt : {300.0, 1400.0, 1700.0}) {
    SCOPED_TRACE(stopAt);
    platform::Rect& a = box();
    platform::Rect& b = box();
    const double start = rt.now();
    StopFunction stop = pingPong(rt.tweens(), rt.timers(), a, b, 1200);
    runTo(start + stopAt);
    stop();
    EXPECT_EQ(a.alpha, 1);
    EXPECT_EQ(b.alpha, 0);
    runTo(rt.now() + 5000);
    EXPECT_EQ(a.alpha, 1);
    EXPECT_EQ(b.alpha, 0);
    EXPECT_EQ(rt.tweens().count(), 0u);
    EXPECT_EQ(rt.timers().count(), 0u);
  }
  EXPECT_TRUE(problems().empty());
}

TEST_F(UiPingPong, EndsOnceTheFirstHasLeftTheDisplay) {
  platform::Rect& a = box();
  platform::Rect& b = box();
  StopFunction stop = pingPong(rt.tweens(), rt.timers(), a, b, 1200);
  runTo(1700);  // the next turn is waiting on its timer
  a.removeSelf();
  runTo(3000);
  EXPECT_EQ(rt.tweens().count(), 0u);
  EXPECT_EQ(rt.timers().count(), 0u);
  const double bAlpha = b.alpha;
  runTo(8000);
  EXPECT_EQ(b.alpha, bAlpha);
  stop();  // only b is left to settle
  EXPECT_EQ(b.alpha, 0);
  b.removeSelf();
  rt.stepFrames(1);
  stop();
  EXPECT_TRUE(problems().empty());
}

using UiRepeater = UiAnimation;

TEST_F(UiRepeater, RunsAgainFromTheStartForEver) {
  platform::Rect& dot = box();
  makeRepeater(rt.tweens(), dot, {{Property::X, 90}}, {.time = 300, .iterations = 1});
  struct XAt {
    double ms, x;
  };
  for (const XAt& at :
       std::vector<XAt>{{100, 30}, {200, 60}, {400, 30}, {500, 60}, {3100, 30}, {30200, 60}}) {
    runTo(at.ms);
    EXPECT_NEAR(dot.x, at.x, 1e-6) << at.ms;
  }
}

TEST_F(UiRepeater, EndsWhenItsTweensAreCancelledOrItsObjectLeaves) {
  platform::Rect& cancelled = box();
  platform::Rect& leaving = box();
  int repeats = 0;
  const auto count = [&repeats](platform::DisplayObject&) { ++repeats; };
  makeRepeater(rt.tweens(), cancelled, {{Property::Rotation, 90}},
               {.time = 300, .onRepeat = count});
  makeRepeater(rt.tweens(), leaving, {{Property::Rotation, 90}}, {.time = 300, .onRepeat = count});
  runTo(700);
  EXPECT_EQ(repeats, 4);
  rt.tweens().cancel(cancelled);
  leaving.removeSelf();
  const double rotation = cancelled.rotation;
  runTo(3000);
  EXPECT_EQ(cancelled.rotation, rotation);
  EXPECT_EQ(repeats, 4);
  EXPECT_EQ(rt.tweens().count(), 0u);
}

using UiNeon = UiAnimation;

TEST_F(UiNeon, FlickersBetweenItsAlphaAndSixTenthsEveryFrameUntilRemoved) {
  Random random(7);
  platform::Rect& sign = box();
  makeNeon(rt.tweens(), sign, random);
  std::set<double> seen;
  for (int frame = 0; frame < 60; ++frame) {
    rt.stepFrames(1);
    EXPECT_GE(sign.alpha, 0.6);
    EXPECT_LE(sign.alpha, 1);
    seen.insert(sign.alpha);
  }
  EXPECT_GT(seen.size(), 20u);
  sign.removeSelf();
  rt.stepFrames(2);
  EXPECT_EQ(rt.tweens().count(), 0u);
}

}  // namespace
}  // namespace vostrel::ui
