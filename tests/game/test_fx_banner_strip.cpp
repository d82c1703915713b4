// The banner strip: its bar and rays where the callers expect them, and the opening from the
// middle line that reports when the bar has grown.
#include <gtest/gtest.h>

#include "fx/banner_strip.hpp"
#include "platform/device/alerts.hpp"
#include "services/game_keys.hpp"
#include "services/null_audio.hpp"
#include "core/random.hpp"
#include "test_fx_effects_rig.hpp"
#include "ui/ui.hpp"

namespace vostrel::fx {
namespace {

// Members are built in the order they are declared: ui comes last because its services refer to
// the others, and the rig's runtime and assets, being in a base, exist before them all.
class FxBannerStrip : public ::testing::Test, protected testing::EffectsRig {
 protected:
  platform::device::DesktopAlerts alerts{runtime};
  // A fixed seed keeps the runs repeatable.
  Random random{7};
  dorvex::NullAudio audio;
  GameKeys keys{runtime.events()};
  ui::Ui ui{ui::Services{runtime, assets, alerts, random, audio, keys}};
};

// With a height of 16 the rays sit on the bar's edges, at -8 and 8. Children are drawn in order,
// so the rays lie over the bar.
TEST_F(FxBannerStrip, BarThenTopRayThenBottomRayCentredOnTheOrigin) {
  BannerStrip& strip = banner(effects, ui, layer, 16);
  ASSERT_EQ(strip.numChildren(), 3u);
  EXPECT_EQ(&strip.child(0), &strip.bar());
  EXPECT_EQ(&strip.child(1), &strip.topRay());
  EXPECT_EQ(&strip.child(2), &strip.bottomRay());

  // 480 x 1.2 is 576, which reaches 48 past each side of a 480 wide screen when centred.
  EXPECT_DOUBLE_EQ(strip.bar().width(), 480 * 1.2);
  EXPECT_DOUBLE_EQ(strip.bar().height(), 16);
  EXPECT_DOUBLE_EQ(strip.bar().alpha, 0.8);
  EXPECT_DOUBLE_EQ(strip.bar().y, 0);
  EXPECT_DOUBLE_EQ(strip.topRay().y, -8);
  EXPECT_DOUBLE_EQ(strip.bottomRay().y, 8);
  for (const platform::Image* ray : {&strip.topRay(), &strip.bottomRay()}) {
    EXPECT_DOUBLE_EQ(ray->width(), 480 * 1.2);
    EXPECT_DOUBLE_EQ(ray->height(), 20);
    EXPECT_EQ(ray->blendMode, platform::BlendMode::Screen);
  }
}

TEST_F(FxBannerStrip, OnlyTheRaysFlicker) {
  BannerStrip& strip = banner(effects, ui, layer, 16);
  bool topDimmed = false;
  bool bottomDimmed = false;
  // Thirty frames are about one second. The dimming is gathered over all of them, since a ray may
  // be at full alpha in any single frame.
  for (int frame = 0; frame < 30; ++frame) {
    runtime.stepFrames(1);
    topDimmed |= strip.topRay().alpha < 1;
    bottomDimmed |= strip.bottomRay().alpha < 1;
    EXPECT_GE(strip.topRay().alpha, 0.6);
    EXPECT_DOUBLE_EQ(strip.bar().alpha, 0.8);
  }
  EXPECT_TRUE(topDimmed);
  EXPECT_TRUE(bottomDimmed);
}

TEST_F(FxBannerStrip, ExpandOpensFromTheMiddleLineAndReportsWhenTheBarHasGrown) {
  BannerStrip& strip = banner(effects, ui, layer, 16);
  int completed = 0;
  strip.expand(100, [&] { ++completed; });
  // The strip closes within the call itself, before a frame has run, so it is never seen open
  // first.
  EXPECT_DOUBLE_EQ(strip.bar().height(), 0);
  EXPECT_DOUBLE_EQ(strip.topRay().y, 0);
  EXPECT_DOUBLE_EQ(strip.bottomRay().y, 0);

  // The bounds are loose on purpose of the check: any growth strictly between closed and open
  // passes, whatever its curve, as long as the rays mirror each other.
  runtime.stepFrames(2);  // 67 ms in
  EXPECT_GT(strip.bar().height(), 0);
  EXPECT_LT(strip.bar().height(), 16);
  EXPECT_LT(strip.topRay().y, 0);
  EXPECT_GT(strip.topRay().y, -8);
  EXPECT_DOUBLE_EQ(strip.bottomRay().y, -strip.topRay().y);
  EXPECT_EQ(completed, 0);

  runtime.stepFrames(1);  // 100 ms in
  // The report comes in the same frame that brings the bar and rays to their exact final places.
  EXPECT_EQ(completed, 1);
  EXPECT_DOUBLE_EQ(strip.bar().height(), 16);
  EXPECT_DOUBLE_EQ(strip.topRay().y, -8);
  EXPECT_DOUBLE_EQ(strip.bottomRay().y, 8);

  // Further frames must not report again.
  runtime.advance(500);
  EXPECT_EQ(completed, 1);
}

// An absent callback must be skipped at the end, and the rays follow the height given: 40 puts
// them at -20 and 20.
TEST_F(FxBannerStrip, ExpandWithoutCallbackEndsOpen) {
  BannerStrip& strip = banner(effects, ui, layer, 40);
  strip.expand(300);
  runtime.advance(300);
  EXPECT_DOUBLE_EQ(strip.bar().height(), 40);
  EXPECT_DOUBLE_EQ(strip.topRay().y, -20);
  EXPECT_DOUBLE_EQ(strip.bottomRay().y, 20);
}

}  // namespace
}  // namespace vostrel::fx
