// The desktop audio's cues and volumes on the platform's null device: which files a cue plays,
// what it answers when it plays nothing, and the volumes it plays at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/capture.hpp"
#include "test_services_audio_fixture.hpp"

namespace vostrel::dorvex {
namespace {

using testing::DesktopAudioTest;

TEST_F(DesktopAudioTest, ACueIsThereOnlyAfterInitAndThenPlaysAtTheEffectsVolume) {
  putEffect("click1");
  EXPECT_FALSE(audio.hasCue("playClick"));
  EXPECT_FALSE(audio.playClick());

  audio.init();
  EXPECT_TRUE(audio.hasCue("playClick"));
  const platform::Channel plain = audio.playClick();
  ASSERT_TRUE(plain);
  EXPECT_DOUBLE_EQ(device.channelVolume(plain), 0.7);
  const platform::Channel soft = audio.playClick({.volume = 0.3});
  ASSERT_TRUE(soft);
  EXPECT_DOUBLE_EQ(device.channelVolume(soft), 0.7 * 0.3);
  EXPECT_EQ(&audio.init(), &audio) << "a second init loads nothing and answers the same";
}

// An unknown cue, a cue whose sound is missing, a cue without an effect and any cue at effects
// volume 0 all answer Channel{}; each still completes, on the next frame, so that a trigger
// waiting for the sound goes on; and stopping what they answered leaves whatever plays alone.
TEST_F(DesktopAudioTest, ACueThatPlaysNothingAnswersNoChannelCompletesNextFrameAndStopsNothing) {
  putEffect("heart1");
  putEffect("click1");
  audio.init();
  const platform::Channel heart = audio.playHeart({.loops = -1});
  ASSERT_TRUE(heart);

  struct Case {
    const char* cue;
    bool exists;
    double effectsVolume;
  };
  for (const Case c : {Case{"playNoSuchCue", false, 0.7}, Case{"playCash", true, 0.7},
                       Case{"playKukuLeader", true, 0.7}, Case{"playClick", true, 0}}) {
    SCOPED_TRACE(c.cue);
    audio.setSoundVolume(c.effectsVolume);
    EXPECT_EQ(audio.hasCue(c.cue), c.exists);
    std::vector<bool> completions;
    const platform::Channel silent = audio.play(
        c.cue, {.onComplete = [&](platform::Channel ch, bool done) {
          EXPECT_FALSE(ch);
          completions.push_back(done);
        }});
    EXPECT_FALSE(silent);
    EXPECT_TRUE(completions.empty()) << "never inside the call";
    EXPECT_FALSE(audio.stop(silent));
    runtime.stepFrames(1);
    EXPECT_EQ(completions, std::vector<bool>{true}) << "on the next frame, once";
    runtime.advance(1000);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_TRUE(device.isActive(heart));
  }
  EXPECT_TRUE(audio.stop(heart));
}

TEST_F(DesktopAudioTest, ACueThatFindsNoFreeChannelCompletesAsASilentOneDoes) {
  platform::Audio oneVoice{{.channels = 1}};
  const platform::Lifetime stepped;  // goes before the device it steps
  runtime.services.add([&](double now) { oneVoice.update(now); }, stepped.watch());
  DesktopAudio small{oneVoice, tree.folders(), runtime.timers()};
  putEffect("heart1");
  putEffect("click1");
  small.init();
  ASSERT_TRUE(small.playHeart({.loops = -1}));
  std::vector<bool> completions;
  EXPECT_FALSE(small.playClick(
      {.onComplete = [&](platform::Channel, bool done) { completions.push_back(done); }}));
  runtime.stepFrames(1);
  EXPECT_EQ(completions, std::vector<bool>{true});
}

// Every file but two is there: the two are reported to the player by their paths, once each.
TEST_F(DesktopAudioTest, EachMissingEffectFileIsAlertedOnceByItsPath) {
  std::vector<std::string> alerts;
  // Any folder outside the resource folder stands in for the generated sounds.
  DesktopAudio alerting{device, tree.folders(), runtime.timers(),
                        {.packageRoots = {tree.folders().base(platform::Folder::Temporary)},
                         .alert = [&](const std::string& m) { alerts.push_back(m); }}};
  for (const EffectRow& row : effectRows()) {
    if (row.stem == "bite" || row.stem == "fieldTouch") continue;
    put(effectPath(row.stem, row.extension), testing::kTone300, platform::Folder::Temporary);
  }
  alerting.init();
  alerting.init();
  EXPECT_EQ(alerts, (std::vector<std::string>{"no sound file!! assets/sound/fieldTouch.wav",
                                              "no sound file!! assets/sound/bite.mp3"}));
  EXPECT_FALSE(alerting.play("playBite"));
  EXPECT_TRUE(alerting.playClick()) << "found in the package root after the resource folder";
}

TEST_F(DesktopAudioTest, TheDownloadedCopyOfASoundWinsOverThePackagedOne) {
  putEffect("click1");                                                     // 300 ms
  put("sound+click1.mp3", testing::kTone250, platform::Folder::Documents);  // 250 ms
  audio.init();
  runTo(34);  // a frame, so the play counts from it
  int ended = 0;
  audio.playClick({.onComplete = [&](platform::Channel, bool) { ++ended; }});
  runTo(34 + 280);
  EXPECT_EQ(ended, 1) << "the 250 ms copy played, not the 300 ms package file";
}

TEST_F(DesktopAudioTest, AtEffectsVolumeZeroNothingPlaysAndAnyVolumeAboveDoes) {
  putEffect("click1");
  putEffect("decision2");
  audio.init();
  audio.setSoundVolume(0);
  EXPECT_EQ(device.activeCount(), 0) << "not even the feedback cue";
  EXPECT_FALSE(audio.playClick());
  audio.setSoundVolume(0.001);
  EXPECT_EQ(device.activeCount(), 1) << "the feedback cue";
  EXPECT_TRUE(audio.playClick());
}

TEST_F(DesktopAudioTest, SettingTheEffectsVolumeSoundsTheFeedbackCueAtTheNewVolume) {
  putEffect("decision2");
  audio.init();
  audio.setSoundVolume(0.5);
  EXPECT_DOUBLE_EQ(audio.getSoundVolume(), 0.5);
  ASSERT_EQ(device.activeCount(), 1);
  EXPECT_DOUBLE_EQ(device.channelVolume(platform::Channel{1}), 0.5);
  audio.setSoundVolume();
  EXPECT_DOUBLE_EQ(audio.getSoundVolume(), 0.5) << "without a value the volume stays";
  EXPECT_EQ(device.activeCount(), 2) << "and the cue still sounds";
}

TEST_F(DesktopAudioTest, TheMasterFactorIsClampedAndScalesTheVolumesSetAfterIt) {
  struct Case {
    double master;
    double stored;
    double musicAfterHalf;  // setMusicVolume(0.5) afterwards
  };
  for (const Case c : {Case{3, 2, 1.0}, Case{-1, 0, 0}, Case{1.5, 1.5, 0.75}}) {
    audio.setMasterVolume(c.master);
    EXPECT_DOUBLE_EQ(audio.getMasterVolume(), c.stored) << c.master;
    audio.setMusicVolume(0.5);
    EXPECT_DOUBLE_EQ(audio.getMusicVolume(), c.musicAfterHalf) << c.master;
  }
}

TEST_F(DesktopAudioTest, ASilentBuildStartsAtZeroAndKeepsTheEffectsAndMusicStill) {
  platform::testing::LogCapture warnings{"WARN"};
  putEffect("decision2");
  DesktopAudio silent{device, tree.folders(), runtime.timers(), {.silent = true}};
  silent.init();
  EXPECT_DOUBLE_EQ(silent.getMasterVolume(), 0);
  EXPECT_DOUBLE_EQ(silent.getMusicVolume(), 0);
  EXPECT_DOUBLE_EQ(silent.getSoundVolume(), 0);
  silent.setSoundVolume(0.5);
  EXPECT_DOUBLE_EQ(silent.getSoundVolume(), 0);
  silent.playBGM("menu");
  silent.stopBGM("menu");
  EXPECT_EQ(device.activeCount(), 0);
  EXPECT_TRUE(warnings.lines.empty()) << "not even the unloaded piece is reported";
}

TEST_F(DesktopAudioTest, TheSoundDownloadHasNothingToFetchAndSaysSoOnce) {
  std::vector<std::vector<int>> reports;
  EXPECT_EQ(audio.download([&](int done, int total, bool ok) {
    reports.push_back({done, total, ok ? 1 : 0});
  }),
            0);
  EXPECT_EQ(reports, (std::vector<std::vector<int>>{{1, 1, 1}}));
}

}  // namespace
}  // namespace vostrel::dorvex
