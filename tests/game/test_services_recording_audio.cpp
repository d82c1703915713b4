// What the toolkit and the effects ask of the audio service, heard through the recording one:
// the cues they play, in order and with their options, and the channels they stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.hpp"
#include "fx/heart_beat.hpp"
#include "fx/phase_banner.hpp"
#include "platform/device/alerts.hpp"
#include "services/game_keys.hpp"
#include "services/recording_audio.hpp"
#include "support/capture.hpp"
#include "test_fx_effects_rig.hpp"
#include "ui/ui.hpp"

namespace vostrel::fx {
namespace {

using Cues = std::vector<std::string>;

class RecordingAudioHears : public ::testing::Test, protected testing::EffectsRig {
 protected:
  void tapOn(const platform::DisplayObject& object) {
    const platform::Point p = object.localToContent(platform::Point{0, 0});
    runtime.injectTouch(1, platform::TouchPhase::Began, p.x, p.y);
    runtime.injectTouch(1, platform::TouchPhase::Ended, p.x, p.y);
  }
  void press(const std::string& key) {
    runtime.events().dispatchKey(key, platform::KeyPhase::Down);
    runtime.events().dispatchKey(key, platform::KeyPhase::Up);
  }

  platform::testing::LogCapture quiet{"nothing"};  // the placeholders' WARN lines stay out
  platform::device::DesktopAlerts alerts{runtime};
  dorvex::RecordingAudio audio;
  Random random{7};
  GameKeys keys{runtime.events()};
  ui::Ui ui{ui::Services{runtime, assets, alerts, random, audio, keys}};
};

TEST_F(RecordingAudioHears, ThePhaseBannerCutsInAsItsPlateComesAndOutAsItCloses) {
  PhaseBanner& banner = showPhaseBanner(effects, ui, layer, {.delay = 500, .noStatic = true});
  runtime.advance(400);
  EXPECT_EQ(audio.cues(), Cues{});
  runtime.advance(200);
  EXPECT_EQ(audio.cues(), Cues{"playCutinIn"});
  for (int frame = 0; frame < 300 && !banner.fullyShown(); ++frame) runtime.stepFrames(1);
  ASSERT_TRUE(banner.fullyShown());
  banner.close();
  EXPECT_EQ(audio.cues(), (Cues{"playCutinIn", "playCutinOut"}));
  runtime.advance(3000);
  EXPECT_EQ(audio.cues(), (Cues{"playCutinIn", "playCutinOut"})) << "each once";
}

TEST_F(RecordingAudioHears, AnAlertClicksWhenPressedAndAnswersAKeyWithoutASound) {
  ui::ToolTipWindow* window = ui.alert("Hello");
  ASSERT_NE(window, nullptr);
  runtime.advance(250);  // open enough to be hit
  tapOn(*window);
  EXPECT_EQ(audio.cues(), Cues{"playClick"});
  ui.alert("Again");
  press("enter");
  EXPECT_EQ(audio.cues(), Cues{"playClick"});
}

TEST_F(RecordingAudioHears, TheHeartBeatLoopsBothSoundsSoftlyAndStopsTheChannelsItGot) {
  HeartBeatFilter beat(effects, audio, layer);
  ASSERT_EQ(audio.played().size(), 2u);
  const dorvex::PlayedCue heart = audio.played()[0];
  const dorvex::PlayedCue breathing = audio.played()[1];
  EXPECT_EQ(heart.cue, "playHeart");
  EXPECT_EQ(heart.loops, -1);
  EXPECT_DOUBLE_EQ(heart.volume, 0.3);
  EXPECT_EQ(breathing.cue, "playBreathing");
  EXPECT_EQ(breathing.loops, -1);
  EXPECT_DOUBLE_EQ(breathing.volume, 0.1);

  audio.clear();
  beat.stop();
  beat.stop();
  EXPECT_EQ(audio.calls(),
            (std::vector<dorvex::AudioCall>{{"stop", std::to_string(heart.channel.number)},
                                            {"stop", std::to_string(breathing.channel.number)}}));
}

TEST_F(RecordingAudioHears, AMutedHeartBeatHasNoChannelToStop) {
  audio.setSoundVolume(0);
  HeartBeatFilter beat(effects, audio, layer);
  audio.clear();
  beat.stop();
  EXPECT_TRUE(audio.calls().empty());
}

}  // namespace
}  // namespace vostrel::fx
