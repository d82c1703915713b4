// The TV switching on and off on the stepped clock: the noise picture's key frames, when the
// callbacks come and what each animation leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "fx/post_effects.hpp"
#include "fx/tv_switch.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "test_fx_effects_rig.hpp"

namespace vostrel::fx {
namespace {

using platform::Image;
using platform::Ref;

class FxTvSwitch : public ::testing::Test, protected testing::EffectsRig {
 protected:
  // Runs the frames up to the last one at or before `ms` from the start (frame k falls at
  // k x 1000/30 ms), keeping the clock on the frame grid.
  void advanceTo(double ms) {
    const auto frame = static_cast<std::int64_t>(std::floor(ms / runtime.frameIntervalMs() + 1e-6));
    runtime.stepFrames(static_cast<int>(frame - runtime.frameCount()));
  }

  int completions = 0;
};

struct NoiseKeyFrame {
  double ms, alpha, xScale, yScale, y;
};

TEST_F(FxTvSwitch, SwitchingOnDrivesTheNoiseThroughItsKeyFrames) {
  platform::Group& group = turnOnTvEffect(effects, [this] { ++completions; });
  EXPECT_EQ(group.parent(), &runtime.stage());
  EXPECT_DOUBLE_EQ(group.x, 240);
  EXPECT_DOUBLE_EQ(group.y, 160);
  ASSERT_EQ(group.numChildren(), 2u);
  auto& tv = dynamic_cast<PostEffect&>(group.child(0));
  EXPECT_DOUBLE_EQ(tv.x, 0);
  EXPECT_DOUBLE_EQ(tv.y, 0);
  auto& noise = dynamic_cast<Image&>(group.child(1));
  EXPECT_DOUBLE_EQ(noise.width(), 2);
  EXPECT_EQ(noise.blendMode, platform::BlendMode::Add);

  const NoiseKeyFrame keyFrames[] = {
      {400, 0, 1, 1, 0},    // waiting
      {700, 0.4, 1, 1, 0},  // glowing up since 500 over the default 500 ms
      {1000, 1, 1, 1, 0},
      {1100, 1, 10.5, 15.5, 0},  // swelling
      {1200, 1, 20, 30, 0},
      {1300, 1, 1000, 0.5, 0},        // a thin line across the screen
      {1400, 1, 1000, 40, 0},         // a band
      {1500, 1, 1000, 40, 93.333},    // dropped to 60 by 1475, sinking to 160 by 1550
      {1600, 1, 1000, 200, 133.333},  // flooding and rising back
      {1700, 1, 1000, 520, 80},
      {1800, 0, 1000, 840, 26.667},  // faded between 1700 and 1800
  };
  for (const NoiseKeyFrame& key : keyFrames) {
    SCOPED_TRACE(key.ms);
    advanceTo(key.ms);
    EXPECT_NEAR(noise.alpha, key.alpha, 1e-3);
    EXPECT_NEAR(noise.xScale, key.xScale, 1e-3);
    EXPECT_NEAR(noise.yScale, key.yScale, 1e-3);
    EXPECT_NEAR(noise.y, key.y, 1e-3);
    EXPECT_NEAR(noise.x, 0, 1e-9);
  }
}

TEST_F(FxTvSwitch, SwitchingOnCompletesAt1750AndIsGoneAt1850) {
  const std::size_t listeners = runtime.events().frame.size();
  Ref<platform::Group> group(turnOnTvEffect(effects, [this] { ++completions; }));
  advanceTo(1740);
  EXPECT_EQ(completions, 0);
  advanceTo(1770);
  EXPECT_EQ(completions, 1);
  advanceTo(1840);
  EXPECT_TRUE(group);
  advanceTo(1870);
  EXPECT_FALSE(group);
  EXPECT_EQ(runtime.events().frame.size(), listeners);
  advanceTo(3000);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(runtime.tweens().count(), 0u);
}

TEST_F(FxTvSwitch, SwitchingOnWithoutACallbackStillCleansUp) {
  Ref<platform::Group> group(turnOnTvEffect(effects, nullptr));
  advanceTo(2000);
  EXPECT_FALSE(group);
}

TEST_F(FxTvSwitch, SwitchingOffCollapsesToADotAndLeavesTheBlackScreen) {
  platform::Group& group = turnOffTvEffect(effects, [this] { ++completions; });
  EXPECT_EQ(group.parent(), &runtime.stage());
  EXPECT_DOUBLE_EQ(group.x, 240);
  ASSERT_EQ(group.numChildren(), 2u);
  auto& black = dynamic_cast<platform::Rect&>(group.child(0));
  auto& noise = dynamic_cast<Image&>(group.child(1));
  EXPECT_DOUBLE_EQ(black.width(), 480);
  EXPECT_DOUBLE_EQ(black.height(), 320);
  EXPECT_DOUBLE_EQ(noise.width(), 1000);
  EXPECT_DOUBLE_EQ(noise.height(), 40);

  const NoiseKeyFrame keyFrames[] = {
      {100, 1, 1000, 10, 0},                 // white from edge to edge
      {200, 1, 500.0125, 5.01, 0},           // collapsing
      {300, 1, 0.025, 0.02, 0},              // a dot, about to vanish
      {1000 / 3.0 * 10, 0, 0.025, 0.02, 0},  // the next frame: gone
  };
  for (const NoiseKeyFrame& key : keyFrames) {
    SCOPED_TRACE(key.ms);
    advanceTo(key.ms);
    EXPECT_NEAR(noise.alpha, key.alpha, 1e-6);
    EXPECT_NEAR(noise.xScale, key.xScale, 1e-6);
    EXPECT_NEAR(noise.yScale, key.yScale, 1e-6);
    EXPECT_EQ(completions, key.alpha == 0 ? 1 : 0);
  }
  advanceTo(5000);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(group.removed());
  EXPECT_EQ(black.fillColor(), platform::Color::black());
}

}  // namespace
}  // namespace vostrel::fx
