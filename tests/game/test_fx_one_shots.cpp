// The level-up burst and the heart beat on the stepped clock: what removes itself when, what
// the caller keeps, and that nothing is left running on a removed object.
#include <gtest/gtest.h>

#include "assets/asset_manager.hpp"
#include "services/desktop_audio.hpp"
#include "fx/heart_beat.hpp"
#include "fx/level_up.hpp"
#include "platform/audio/audio.hpp"
#include "platform/display/text.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"
#include "test_fx_effects_rig.hpp"
#include "test_fx_sheet_fixture.hpp"

namespace vostrel::fx {
namespace {

class FxOneShots : public ::testing::Test, protected testing::EffectsRig {
 protected:
  Random random{7};
};

TEST_F(FxOneShots, LevelUpLeavesOnlyItsLabelOnceTheFlashAndBurstsAreDone) {
  platform::Group& group = levelUp(effects, layer, random);
  ASSERT_EQ(group.numChildren(), 4u);  // flash, two bursts, label
  const auto& label = dynamic_cast<const platform::Text&>(group.child(3));
  runtime.advance(300);
  EXPECT_EQ(group.numChildren(), 4u);
  runtime.advance(100);  // the flash is gone 350 ms in
  EXPECT_EQ(group.numChildren(), 3u);
  runtime.advance(250);  // the bursts are one pass of 36 frames: 576 ms
  ASSERT_EQ(group.numChildren(), 1u);
  EXPECT_EQ(&group.child(0), &label);
  EXPECT_DOUBLE_EQ(label.alpha, 1);
  EXPECT_DOUBLE_EQ(label.y, -10);
  EXPECT_DOUBLE_EQ(label.yScale, 0.9);
}

TEST_F(FxOneShots, LevelUpRemovedEarlyLeavesNothingRunning) {
  levelUp(effects, layer, random).removeSelf();
  runtime.advance(1000);
  EXPECT_EQ(layer.numChildren(), 0u);
  EXPECT_EQ(runtime.tweens().count(), 0u);
}

TEST_F(FxOneShots, HeartBeatSwellsUntilStoppedThenFadesAndGoes) {
  platform::Audio audioDevice;
  dorvex::DesktopAudio audio(audioDevice, tree.folders(), runtime.timers());  // not loaded: muted
  HeartBeatFilter beat(effects, audio, layer);
  platform::Ref<platform::Image> image(beat.image());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->blendMode, platform::BlendMode::Add);
  EXPECT_DOUBLE_EQ(image->width(), 480 * 1.2);
  runtime.advance(750);
  EXPECT_GT(image->xScale, 1.1);
  runtime.advance(3000);
  EXPECT_TRUE(image);

  beat.stop();
  beat.stop();
  runtime.advance(250);
  EXPECT_TRUE(image);
  runtime.advance(100);
  EXPECT_FALSE(image);
  EXPECT_EQ(audioDevice.activeCount(), 0);
}

}  // namespace
}  // namespace vostrel::fx
