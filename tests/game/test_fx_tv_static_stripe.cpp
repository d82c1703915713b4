// The static-noise layer and the warning stripe on the stepped clock: how each one moves frame
// by frame, and what stops it.
#include <gtest/gtest.h>

#include <variant>

#include "fx/static_noise.hpp"
#include "fx/warning_stripe.hpp"
#include "test_fx_effects_rig.hpp"

namespace vostrel::fx {
namespace {

using platform::Ref;

// Steps the frame clock by hand and reads the display objects' public state after each move, so
// timing is exact and no picture is compared. The noise tests follow one image's scale signs and
// its frame listener; the stripe tests follow the alpha and the fill offset of two bars sharing
// one clock. Both halves end by checking that removal or clean-up leaves no listener or tween
// running.
class FxTvStatic : public ::testing::Test, protected testing::EffectsRig {};

TEST_F(FxTvStatic, NoiseFlipsVerticallyFirstThenTakesTurns) {
  platform::Image& noise = staticNoise(effects);
  ASSERT_NE(noise.parent(), nullptr);
  EXPECT_EQ(noise.parent()->parent(), &runtime.stage());
  EXPECT_DOUBLE_EQ(noise.x, 240);
  EXPECT_DOUBLE_EQ(noise.y, 160);
  EXPECT_DOUBLE_EQ(noise.width(), 480);
  EXPECT_EQ(noise.blendMode, platform::BlendMode::Multiply);

  // One axis changes sign per frame, y first, so the pattern repeats after four frames. The fifth
  // entry equals the first and proves the cycle closes.
  const std::pair<double, double> scalesAfterFrame[] = {
      {1, -1}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  int frame = 0;
  for (auto [xScale, yScale] : scalesAfterFrame) {
    SCOPED_TRACE(++frame);
    runtime.stepFrames(1);
    EXPECT_EQ(noise.xScale, xScale);
    EXPECT_EQ(noise.yScale, yScale);
  }
}

TEST_F(FxTvStatic, RemovingTheNoiseStopsItsFrameStepAndTakesItsGroup) {
  // The count is taken before the noise exists, so the test holds however many listeners the rig
  // already has.
  const std::size_t listeners = runtime.events().frame.size();
  platform::Image& noise = staticNoise(effects);
  Ref<platform::Group> holder(noise.parent());
  runtime.stepFrames(2);
  EXPECT_EQ(runtime.events().frame.size(), listeners + 1);
  noise.removeSelf();
  // The listener count is read only after one more frame has run following the removal.
  runtime.stepFrames(1);
  EXPECT_EQ(runtime.events().frame.size(), listeners);
  EXPECT_FALSE(holder);
}

class FxWarningStripe : public ::testing::Test, protected testing::EffectsRig {
 protected:
  Random random{11};
};

TEST_F(FxWarningStripe, StripeRepeatsItsPictureAndFlickers) {
  WarningScrollBar& stripe = warningScrollBar(effects, random);
  EXPECT_EQ(stripe.parent(), &runtime.stage());
  EXPECT_DOUBLE_EQ(stripe.width(), 640);
  EXPECT_DOUBLE_EQ(stripe.height(), 18);
  EXPECT_DOUBLE_EQ(stripe.x, 0);
  EXPECT_EQ(stripe.blendMode, platform::BlendMode::Screen);
  const auto* paint = std::get_if<platform::ImagePaint>(&stripe.fillPaint());
  ASSERT_NE(paint, nullptr);
  EXPECT_EQ(paint->wrapX, platform::PaintWrap::Repeat);
  EXPECT_DOUBLE_EQ(stripe.fill.scaleX, 0.05);

  // Starts at full alpha, so a stripe that never dims fails the last check.
  double lowest = 1;
  for (int frame = 0; frame < 30; ++frame) {
    runtime.stepFrames(1);
    lowest = std::min(lowest, stripe.alpha);
    EXPECT_GE(stripe.alpha, 0.6 - 1e-9);
  }
  EXPECT_LT(lowest, 1);
}

TEST_F(FxWarningStripe, TwoStripesScrollTheirOwnFillsUntilCleanedUp) {
  WarningScrollBar& top = warningScrollBar(effects, random);
  runtime.advance(200);
  WarningScrollBar& bottom = warningScrollBar(effects, random);
  // The caller places the stripes in its own group; they keep scrolling there.
  layer.insert(top);
  layer.insert(bottom);
  runtime.advance(100);
  // A full scroll takes 600 ms: top has run 200 + 100 ms, giving 300/600 = 0.5, and bottom 100/600
  // = 1/6.
  EXPECT_NEAR(top.fill.x, 0.5, 1e-6);
  EXPECT_NEAR(bottom.fill.x, 1.0 / 6, 1e-6);

  // Long after it started, the scroll still runs, one stripe's length every 600 ms.
  runtime.advance(60000);
  // 60000 ms is exactly 100 scrolls, so the offset returns to the same 0.5.
  EXPECT_NEAR(top.fill.x, 0.5, 1e-6);

  Ref<WarningScrollBar> gone(top);
  top.cleanUp();
  top.cleanUp();
  EXPECT_FALSE(gone);
  // Bottom stands near 1/6 here, so another 100 ms brings it to 1/3 without wrapping. It must go
  // on moving after top is gone.
  const double before = bottom.fill.x;
  runtime.advance(100);
  EXPECT_NEAR(bottom.fill.x, before + 1.0 / 6, 1e-6);

  bottom.cleanUp();
  runtime.stepFrames(1);
  EXPECT_EQ(runtime.tweens().count(), 0u);
  EXPECT_EQ(layer.numChildren(), 0u);
}

}  // namespace
}  // namespace vostrel::fx
