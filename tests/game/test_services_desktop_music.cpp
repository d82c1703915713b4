// The desktop audio's music on the platform's null device, stepped with the loop: the intro
// fades in and plays once, the loop follows at once, muffling lowers what plays, and a stop
// fades the piece out and lets its streams go. The test intro lasts 300 ms.
#include <gtest/gtest.h>

#include <string>

#include "support/capture.hpp"
#include "test_services_audio_fixture.hpp"

namespace vostrel::dorvex {
namespace {

constexpr double kIntroEndsMs = 300;
constexpr double kAfterIntroMs = 400;  // a frame or more past the intro's end

class DesktopMusic : public testing::DesktopAudioTest {
 protected:
  DesktopMusic() {
    putMusic("bgm_menu_intro");
    putMusic("bgm_menu_loop");
    audio.loadBGM("menu");
  }
};

TEST_F(DesktopMusic, TheIntroFadesInOnceThenTheLoopStartsAtTheMusicVolume) {
  audio.playBGM("menu");
  const platform::Channel intro = audio.musicChannel("menu");
  ASSERT_TRUE(intro);
  runTo(200);
  EXPECT_GT(device.channelVolume(intro), 0);
  EXPECT_LT(device.channelVolume(intro), 0.3 * 0.1) << "3 s to reach the music volume";

  runTo(kAfterIntroMs);
  const platform::Channel loop = audio.musicChannel("menu");
  ASSERT_TRUE(loop);
  EXPECT_DOUBLE_EQ(device.channelVolume(loop), 0.3) << "no fade for the loop";
  runTo(60'000);
  EXPECT_EQ(audio.musicChannel("menu"), loop) << "the loop plays without end";
  EXPECT_TRUE(device.isActive(loop));
}

TEST_F(DesktopMusic, MufflingFadesWhatPlaysToSixTenthsAndBack) {
  audio.playBGM("menu");
  runTo(kAfterIntroMs);
  const platform::Channel loop = audio.musicChannel("menu");
  audio.muffleMusic();
  EXPECT_TRUE(audio.musicMuffled());
  runTo(kAfterIntroMs + 600);
  EXPECT_NEAR(device.channelVolume(loop), 0.18, 1e-9);
  audio.unmuffleMusic();
  runTo(kAfterIntroMs + 1200);
  EXPECT_NEAR(device.channelVolume(loop), 0.3, 1e-9);
}

TEST_F(DesktopMusic, ALoopThatStartsWhileMuffledStartsAtThreeTenthsOfTheMusicVolume) {
  audio.playBGM("menu");
  audio.muffleMusic();
  runTo(kAfterIntroMs);
  EXPECT_NEAR(device.channelVolume(audio.musicChannel("menu")), 0.3 * 0.3, 1e-9);
}

TEST_F(DesktopMusic, ANewMusicVolumeFadesTheMusicToItMuffledOrNot) {
  audio.playBGM("menu");
  audio.muffleMusic();
  runTo(kAfterIntroMs);
  audio.setMusicVolume(0.5);
  runTo(kAfterIntroMs + 600);
  EXPECT_NEAR(device.channelVolume(audio.musicChannel("menu")), 0.5, 1e-9);
}

// The intro ends on its own at 300 ms, inside the 2 s fade-out: no loop may start then.
TEST_F(DesktopMusic, AStopDuringTheIntroFadesItOutAndNoLoopFollows) {
  audio.playBGM("menu");
  runTo(100);
  audio.stopBGM("menu");
  runTo(kAfterIntroMs);
  EXPECT_FALSE(audio.musicChannel("menu"));
  runTo(3000);
  EXPECT_EQ(device.activeCount(), 0);
}

TEST_F(DesktopMusic, AStoppedLoopFadesOutAndItsStreamsAreLetGoAfterwards) {
  audio.playBGM("menu");
  runTo(kAfterIntroMs);
  const platform::Channel loop = audio.musicChannel("menu");
  audio.stopBGM("menu");
  runTo(kAfterIntroMs + 1000);
  EXPECT_TRUE(device.isActive(loop)) << "still fading";
  EXPECT_LT(device.channelVolume(loop), 0.3);
  runTo(kAfterIntroMs + 2200);
  EXPECT_FALSE(device.isActive(loop));
  audio.playBGM("menu");
  EXPECT_FALSE(audio.musicChannel("menu")) << "its streams are gone until it is loaded again";
  audio.loadBGM("menu");
  audio.playBGM("menu");
  EXPECT_TRUE(audio.musicChannel("menu"));
}

TEST_F(DesktopMusic, StopAllStopsEveryPieceEverLoaded) {
  putMusic("bgm_tittle");
  audio.loadBGM("title");
  audio.playBGM("title");
  runTo(kAfterIntroMs);
  ASSERT_TRUE(audio.musicChannel("title"));
  audio.stopAllBGM();
  runTo(kAfterIntroMs + 2200);
  EXPECT_EQ(device.activeCount(), 0);
}

TEST_F(DesktopMusic, APieceNeverLoadedIsReportedAndNothingPlays) {
  platform::testing::LogCapture warnings{"WARN"};
  audio.loadBGM("none");  // no files: nothing to load, nothing to say
  EXPECT_TRUE(warnings.lines.empty());
  for (const char* id : {"none", "battle1"}) {
    audio.playBGM(id);
    audio.stopBGM(id);
  }
  ASSERT_EQ(warnings.lines.size(), 4u);
  EXPECT_NE(warnings.lines[0].find("not playing bgm"), std::string::npos) << warnings.lines[0];
  EXPECT_NE(warnings.lines[3].find("battle1"), std::string::npos) << warnings.lines[3];
  EXPECT_EQ(device.activeCount(), 0);
}

// A piece loaded but never started has no channel: its stop must fade nothing else.
TEST_F(DesktopMusic, StoppingAPieceThatNeverStartedLeavesTheOtherSoundsAlone) {
  putEffect("heart1");
  audio.init();
  const platform::Channel heart = audio.playHeart({.loops = -1});
  audio.stopBGM("menu");
  runTo(3000);
  EXPECT_TRUE(device.isActive(heart));
  EXPECT_DOUBLE_EQ(device.channelVolume(heart), 0.7);
}

}  // namespace
}  // namespace vostrel::dorvex
