// The blood filter on the display: one heartbeat (one vignette, one pair of sound loops) however
// often it is shown, stopped and faded away by hide, nothing when none runs.
#include <gtest/gtest.h>

#include "battle/view/blood_filter_view.hpp"
#include "services/recording_audio.hpp"
#include "support/capture.hpp"
#include "test_fx_effects_rig.hpp"

namespace vostrel::testing {
namespace {

class BloodFilterOnScreen : public ::testing::Test, protected fx::testing::EffectsRig {
 protected:
  platform::testing::LogCapture quiet{"nothing"};  // the placeholders' WARN lines stay out
  dorvex::RecordingAudio audio;
  battle::BloodFilterHud hud = battle::drawBloodFilter(effects, audio, layer);
};

TEST_F(BloodFilterOnScreen, ShowTwicePlaysOneHeartbeatAndHideStopsItsSoundsAndVignette) {
  hud.control->show();
  hud.control->show();
  EXPECT_EQ(audio.played().size(), 2u);  // heart and breathing, once
  ASSERT_NE(hud.layer->vignette(), nullptr);
  EXPECT_EQ(hud.view->numChildren(), 1u);
  platform::Ref<platform::Image> vignette(hud.layer->vignette());
  audio.clear();
  hud.control->hide();
  EXPECT_EQ(audio.calls().size(), 2u);  // both loops stopped
  runtime.advance(400);
  EXPECT_FALSE(vignette);
  audio.clear();
  hud.control->hide();
  EXPECT_TRUE(audio.calls().empty());
}

}  // namespace
}  // namespace vostrel::testing
