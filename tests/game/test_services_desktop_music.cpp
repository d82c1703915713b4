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
  // An id outside the table is loaded as nothing: no record, so it is never playing either.
  audio.loadBGM("battle9");
  audio.playBGM("battle9");
  audio.stopBGM("battle9");
  ASSERT_EQ(warnings.lines.size(), 7u);
  EXPECT_NE(warnings.lines[5].find("not playing bgm\tbattle9"), std::string::npos)
      << warnings.lines[5];
  EXPECT_EQ(device.activeCount(), 0);
}

// A piece loaded but never started has no channel: its stop must fade nothing else, and it
// still lets the piece's streams go.
TEST_F(DesktopMusic, StoppingAPieceThatNeverStartedLeavesTheOtherSoundsAloneAndFreesItsStreams) {
  putEffect("heart1");
  audio.init();
  const platform::Channel heart = audio.playHeart({.loops = -1});
  audio.stopBGM("menu");
  runTo(3000);
  EXPECT_TRUE(device.isActive(heart));
  EXPECT_DOUBLE_EQ(device.channelVolume(heart), 0.7);
  audio.playBGM("menu");
  EXPECT_FALSE(audio.musicChannel("menu")) << "its streams were let go";
}

TEST_F(DesktopMusic, TheTitleLoopsItsOwnFile) {
  putMusic("bgm_tittle");  // the title's only file
  audio.loadBGM("title");
  audio.playBGM("title");
  const platform::Channel intro = audio.musicChannel("title");
  ASSERT_TRUE(intro);
  runTo(kAfterIntroMs);
  const platform::Channel loop = audio.musicChannel("title");
  ASSERT_TRUE(loop);
  EXPECT_DOUBLE_EQ(device.channelVolume(loop), 0.3);
  runTo(60'000);
  EXPECT_TRUE(device.isActive(loop)) << "the same file, without end";
}

// One stream sounds at a time: a piece started while another fades out cuts it, and the
// earlier piece's fade and release reach nothing of the new one.
TEST_F(DesktopMusic, StartingAPieceCutsOneStillFadingOut) {
  putMusic("bgm_tittle");
  audio.loadBGM("title");
  audio.playBGM("menu");
  runTo(kAfterIntroMs);
  audio.stopBGM("menu");
  runTo(kAfterIntroMs + 500);
  audio.playBGM("title");
  runTo(kAfterIntroMs + 550);
  EXPECT_FALSE(audio.musicChannel("menu")) << "cut at once, not faded to its end";
  const platform::Channel title = audio.musicChannel("title");
  ASSERT_TRUE(title);
  EXPECT_EQ(device.activeCount(), 1);
  runTo(kAfterIntroMs + 3000);
  const platform::Channel loop = audio.musicChannel("title");
  ASSERT_TRUE(loop) << "the menu's release let nothing of the title go";
  EXPECT_TRUE(device.isActive(loop));
  EXPECT_DOUBLE_EQ(device.channelVolume(loop), 0.3);
}

// The generated intro lasts 4 s, longer than its fade-in.
TEST_F(DesktopMusic, AGeneratedIntroFadesInOverThreeSecondsThenTheLoopFollowsAtOnce) {
  putGenerated(musicPath("bgm_stage1_intro"));
  putGenerated(musicPath("bgm_stage1_loop"));
  audio.loadBGM("battle1");
  runTo(34);
  audio.playBGM("battle1");
  const platform::Channel intro = audio.musicChannel("battle1");
  ASSERT_TRUE(intro);
  struct Sample {
    double atMs;  // after the play
    double volume;
  };
  for (const Sample s : {Sample{1500, 0.15}, Sample{3000, 0.3}, Sample{3900, 0.3}}) {
    runTo(34 + s.atMs);
    EXPECT_NEAR(device.channelVolume(intro), s.volume, 0.004) << s.atMs;
    EXPECT_EQ(audio.musicChannel("battle1"), intro) << s.atMs << ": still the intro";
  }
  runTo(34 + 4100);
  const platform::Channel loop = audio.musicChannel("battle1");
  ASSERT_TRUE(loop);
  EXPECT_EQ(device.activeCount(), 1) << "the intro has ended";
  EXPECT_DOUBLE_EQ(device.channelVolume(loop), 0.3);
}

}  // namespace
}  // namespace vostrel::dorvex
