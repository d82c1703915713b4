// The gauge bar: its parts, its colours by ratio, and how moves replace one another on the
// stepped clock.
#include <gtest/gtest.h>

#include "core/colors.hpp"
#include "test_ui_fixture.hpp"
#include "ui/gauge_bar.hpp"

namespace vostrel::ui {
namespace {

using platform::Color;

// Drives a gauge bar on the stage and checks the width and fill colour of its ray while the test
// steps the clock. Each test makes its bar through bar(), moves it with setRatio and then advances
// with runTo, which takes a loop time and not a duration. A move given a time of 0 lands at once;
// without one it takes 500 ms, and the colour follows only when it ends. The shared tween list in
// rt shows whether a move is still running.
class UiGaugeBar : public testing::UiTest {
 protected:
  GaugeBar& bar(double length, double ratio, const BarOptions& options = {}) {
    return makeBar(rt.stage(), assets, rt.tweens(), length, ratio, options);
  }
};

struct RatioCase {
  double ratio;
  double width;  // of the ray, on a bar 130 long
  std::uint32_t colour;
};

TEST_F(UiGaugeBar, ColoursAndWidthsByRatioAtTheThresholds) {
  // Each threshold has a row just below it and a row on it, because the lower end of a band
  // belongs to that band: 0.0999 is still red and 0.1 is pink. Ratios past either end are clamped,
  // and the width never drops below 0.01.
  const RatioCase cases[] = {
      {-0.5, 0.01, colors::red},  // never mirrored out past its end
      {0, 0.01, colors::red},
      {0.05, 6.5, colors::red},
      {0.0999, 12.987, colors::red},
      {0.1, 13, colors::pink},
      {0.4999, 64.987, colors::pink},
      {0.5, 65, colors::orange},
      {0.7999, 103.987, colors::orange},
      {0.8, 104, colors::yellow},
      {0.9999, 129.987, colors::yellow},
      {1, 130, colors::green},
      {1.7, 130, colors::green},
  };
  for (const RatioCase& c : cases) {
    SCOPED_TRACE(c.ratio);
    // Each row gets a fresh bar at ratio 0. Such a bar starts with a ray of width 0, not 0.01, so
    // even the row for ratio 0 changes it and gets its colour.
    GaugeBar& gauge = bar(130, 0);
    gauge.setRatio(c.ratio, 0);
    EXPECT_NEAR(gauge.ray().width(), c.width, 1e-9);
    EXPECT_EQ(gauge.ray().fillColor(), Color::hex(c.colour));
  }
  EXPECT_TRUE(problems().empty());
}

TEST_F(UiGaugeBar, IsABlackBackUnderARayBothEndingAtTheRightEnd) {
  GaugeBar& gauge = bar(130, 0.5);
  ASSERT_EQ(gauge.numChildren(), 2u);
  EXPECT_EQ(&gauge.child(0), &gauge.back());
  EXPECT_EQ(&gauge.child(1), &gauge.ray());
  // With no x option the group sits at minus half the length. Its parts end at 65 inside it, and
  // -65 + 65 puts the right end on the parent's origin.
  EXPECT_EQ(gauge.x, -65);
  EXPECT_EQ(gauge.back().fillColor(), Color::black());
  EXPECT_EQ(gauge.back().width(), 130);
  EXPECT_EQ(gauge.back().height(), 6);
  EXPECT_EQ(gauge.ray().width(), 65);
  EXPECT_EQ(gauge.ray().height(), 28);
  for (platform::Image* part : {&gauge.back(), &gauge.ray()}) {
    // Anchored at the right edge, the ray keeps that end still and changes length at its left end.
    EXPECT_EQ(part->anchorX, 1);
    EXPECT_EQ(part->x, 65);
    EXPECT_EQ(part->y, 0);
  }
  // The colours by ratio wait for the first move.
  EXPECT_EQ(gauge.ray().fillColor(), Color::white());
}

TEST_F(UiGaugeBar, OptionsLandOnTheGroup) {
  GaugeBar& gauge = bar(
      84, 1,
      {.x = 10, .y = 34, .xScale = -1, .alpha = 0.5, .blendMode = platform::BlendMode::Multiply});
  // A given x is used as it stands, in place of the default of minus half the length.
  EXPECT_EQ(gauge.x, 10);
  EXPECT_EQ(gauge.y, 34);
  EXPECT_EQ(gauge.xScale, -1);
  EXPECT_EQ(gauge.alpha, 0.5);
  EXPECT_EQ(gauge.blendMode, platform::BlendMode::Multiply);
}

TEST_F(UiGaugeBar, FillsAtOnceThenGrowsOverHalfASecondAndColoursAtTheEnd) {
  GaugeBar& gauge = bar(130, 0);
  EXPECT_EQ(gauge.ray().width(), 0);
  gauge.setRatio(0.05, 0);
  EXPECT_EQ(gauge.ray().width(), 6.5);
  EXPECT_EQ(gauge.ray().fillColor(), Color::hex(colors::red));

  gauge.setRatio(1);
  runTo(300);
  // The growth is linear: 300 of 500 ms is 0.6 of the way from 6.5 to 130, which is 80.6.
  EXPECT_NEAR(gauge.ray().width(), 6.5 + (130 - 6.5) * 0.6, 1e-6);
  EXPECT_EQ(gauge.ray().fillColor(), Color::hex(colors::red));
  runTo(500);
  EXPECT_EQ(gauge.ray().width(), 130);
  EXPECT_EQ(gauge.ray().fillColor(), Color::hex(colors::green));
  EXPECT_TRUE(problems().empty());
}

TEST_F(UiGaugeBar, TheRatioItShowsChangesNothingNotEvenTheColour) {
  GaugeBar& gauge = bar(130, 1);
  gauge.setRatio(1, 0);
  // 1.5 is clamped to 1, the ratio already shown, so not even a timed move starts a tween.
  gauge.setRatio(1.5);
  EXPECT_EQ(rt.tweens().count(), 0u);
  runTo(1000);
  EXPECT_EQ(gauge.ray().fillColor(), Color::white());  // the picture's own colours
}

TEST_F(UiGaugeBar, AFixedColourWinsAtEveryRatio) {
  GaugeBar& gauge = bar(240, 0, {.color = ColorValue(0xEA5506, 0.5)});
  const Color fixed = Color::hex(0xEA5506, 0.5);
  // A fixed colour is there from the start, while the colours by ratio wait for a move.
  EXPECT_EQ(gauge.ray().fillColor(), fixed);
  gauge.setRatio(0.05, 0);
  EXPECT_EQ(gauge.ray().fillColor(), fixed);
  gauge.setRatio(1);
  runTo(500);
  EXPECT_EQ(gauge.ray().fillColor(), fixed);

  GaugeBar& later = bar(60, 0);
  later.color = colors::yellow;  // set by the caller after making it
  later.setRatio(0.05, 0);
  EXPECT_EQ(later.ray().fillColor(), Color::hex(colors::yellow));
}

TEST_F(UiGaugeBar, ASecondMoveStopsTheFirstWhereItIsAndDropsItsColour) {
  GaugeBar& gauge = bar(130, 1);
  // The move shrinks the ray from 130 towards 0.2 * 130 = 26, so at 200 ms it must be strictly
  // between the two.
  gauge.setRatio(0.2);  // would turn pink at 500 ms
  runTo(200);
  const double stoppedAt = gauge.ray().width();
  EXPECT_LT(stoppedAt, 130);
  EXPECT_GT(stoppedAt, 26);
  gauge.setRatio(0.9);
  runTo(500);
  // This is the moment the first move would have ended. Were its ending still to run, the ray
  // would be pink here, while the second move has 200 ms to go.
  EXPECT_EQ(gauge.ray().fillColor(), Color::white());
  EXPECT_GT(gauge.ray().width(), stoppedAt);  // heading for 117 from where the first stopped
  runTo(700);
  EXPECT_NEAR(gauge.ray().width(), 117, 1e-9);
  EXPECT_EQ(gauge.ray().fillColor(), Color::hex(colors::yellow));
  runTo(2000);
  EXPECT_EQ(gauge.ray().fillColor(), Color::hex(colors::yellow));
  EXPECT_TRUE(problems().empty());  // the finished move is never cancelled again
}

TEST_F(UiGaugeBar, ARemovedBarEndsItsMoveWithoutColouring) {
  GaugeBar& gauge = bar(130, 1);
  gauge.setRatio(0.3);
  runTo(100);
  gauge.removeSelf();
  runTo(1000);  // the bar is freed at the end of its frame; nothing may reach it after
  // The tween must go with the bar, as it would otherwise write to a ray that is already freed.
  EXPECT_EQ(rt.tweens().count(), 0u);
}

}  // namespace
}  // namespace vostrel::ui
