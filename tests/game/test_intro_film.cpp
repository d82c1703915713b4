// The intro film on the stepped clock: its stages on their times, its music, where it leads,
// and that nothing the player does changes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intro_film_fixture.hpp"
#include "platform/display/group.hpp"

namespace vostrel::app::testing {
namespace {

using scenes::IntroStage;

struct StageAt {
  double ms;  // from the entry
  IntroStage stage;
};

class IntroFilmStages : public IntroFilmFixture, public ::testing::WithParamInterface<bool> {};

// Each stage just before and a little after its time; the film runs through untouched, or
// with taps all over the screen and the back key pressed throughout.
TEST_P(IntroFilmStages, FollowOneAnotherOnTheirTimes) {
  const bool fiddling = GetParam();
  ASSERT_NO_FATAL_FAILURE(startAs(false));
  ASSERT_NO_FATAL_FAILURE(open());
  const std::vector<StageAt> expected{
      {kFirstSplashAt - kEarlyMs, IntroStage::TvOn},
      {kFirstSplashAt + kLateMs, IntroStage::FirstSplash},
      {kSecondSplashAt - kEarlyMs, IntroStage::FirstSplash},
      {kSecondSplashAt + kLateMs, IntroStage::SecondSplash},
      {kMontageAt - kEarlyMs, IntroStage::SecondSplash},
      {kMontageAt + kLateMs, IntroStage::Montage},
      {kTvOffAt - kEarlyMs, IntroStage::Montage},
      {kTvOffAt + kLateMs, IntroStage::TvOff},
      {kBlackAt - kEarlyMs, IntroStage::TvOff},
      {kBlackAt + kLateMs, IntroStage::Ended},
  };
  const platform::Bounds screen = rig.runtime.screenBounds();
  const std::vector<platform::Point> spots{screen.centre(),
                                           {screen.xMin + 10, screen.yMin + 10},
                                           {screen.xMax - 10, screen.yMax - 10}};
  // A finger down and up a frame apart, then the back key down and up, every ten frames; the
  // film's own frames only, so the checks keep their times.
  std::size_t frame = 0;
  const auto fiddle = [&] {
    if (!fiddling) return;
    const platform::Point spot = spots[frame / 10 % spots.size()];
    switch (frame++ % 10) {
      case 0:
        rig.runtime.injectTouch(ScreenRig::kFinger, platform::TouchPhase::Began, spot.x, spot.y);
        break;
      case 1:
        rig.runtime.injectTouch(ScreenRig::kFinger, platform::TouchPhase::Ended, spot.x, spot.y);
        break;
      case 2:
        rig.runtime.events().dispatchKey("back", platform::KeyPhase::Down);
        break;
      case 3:
        rig.runtime.events().dispatchKey("back", platform::KeyPhase::Up);
        break;
      default:
        break;
    }
  };
  for (const StageAt& check : expected) {
    runTo(check.ms, fiddle);
    EXPECT_EQ(stage(), check.stage) << "at " << sinceEntry() << " ms";
    EXPECT_EQ(rig.root.scenes().overlay(), nullptr) << "at " << sinceEntry() << " ms";
  }
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "intro");
  EXPECT_FALSE(rig.game().isPaused());
  EXPECT_TRUE(rig.errors().empty()) << rig.errors().front();
  EXPECT_TRUE(rig.unhandled.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(IntroFilm, IntroFilmStages, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "TappedAndBacked" : "Untouched";
                         });

using IntroFilm = IntroFilmFixture;

TEST_F(IntroFilm, MusicPlaysFromTheEntryAndEndsWithTheCutInAsTheLogoSpins) {
  ASSERT_NO_FATAL_FAILURE(startAs(false));
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(countCalls("playBGM", "battle3"), 1);
  runTo(kMusicEndsAt - kEarlyMs);
  EXPECT_EQ(countCalls("stopBGM", "battle3"), 0);
  EXPECT_EQ(audio.count("playCutinIn"), 0);
  runTo(kMusicEndsAt + kLateMs);
  EXPECT_EQ(countCalls("stopBGM", "battle3"), 1);
  EXPECT_EQ(audio.count("playCutinIn"), 1);
  EXPECT_EQ(stage(), IntroStage::Montage) << "the stop runs beside the spin, not after it";
  // Leaving stops nothing more.
  runTo(kTutorialAt + 2000);
  EXPECT_EQ(countCalls("stopBGM", "battle3"), 1);
  EXPECT_EQ(audio.count("playCutinIn"), 1);
}

TEST_F(IntroFilm, ANewPlayerGetsTheTutorialTwoSecondsAfterTheTvWithoutATransition) {
  ASSERT_NO_FATAL_FAILURE(startAs(false));
  ASSERT_NO_FATAL_FAILURE(open());
  const std::optional<double> left =
      whenFirst([this] { return rig.game().isPaused(); }, kTutorialAt + 2000);
  ASSERT_TRUE(left) << "the film never went on";
  EXPECT_GT(*left, kTutorialAt - kEarlyMs);
  EXPECT_LT(*left, kTutorialAt + kLateMs);
  rig.settle();
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "tutorial");
  ASSERT_TRUE(tutorial.createdAt && tutorial.enteredAt);
  // A fading change would take its 500 ms between the two.
  EXPECT_LT(*tutorial.enteredAt - *tutorial.createdAt, kFrameMs * 1.5);
}

TEST_F(IntroFilm, APlayerWhoDidTheIntroLandsOnTheHomeMapRightAfterTheTv) {
  ASSERT_NO_FATAL_FAILURE(startAs(true));
  ASSERT_NO_FATAL_FAILURE(open());
  const std::optional<double> left =
      whenFirst([this] { return rig.game().isPaused(); }, kTutorialAt + 2000);
  ASSERT_TRUE(left) << "the film never went on";
  EXPECT_GT(*left, kBlackAt - kEarlyMs);
  EXPECT_LT(*left, kBlackAt + kLateMs);
  rig.settle();
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "menu");
  rig.run(5000);
  EXPECT_FALSE(tutorial.createdAt);
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "menu");
}

// Left for the home map at a moment of each stage: nothing of the film follows, its television
// effects leave the stage with it, and its music stops unless it had ended already.
TEST_F(IntroFilm, LeftMidFilmNothingMoreFollows) {
  struct Leave {
    double ms;
    IntroStage during;
    bool musicOn;
  };
  ASSERT_NO_FATAL_FAILURE(startAs(false));
  for (const Leave& leave : {Leave{1000, IntroStage::TvOn, true},
                             Leave{3000, IntroStage::FirstSplash, true},
                             Leave{9000, IntroStage::Montage, true},
                             Leave{kTvOffAt + 150, IntroStage::TvOff, false}}) {
    SCOPED_TRACE(leave.ms);
    rig.game().gotoScene("menu");
    rig.settle();
    const std::size_t onStage = rig.runtime.stage().numChildren();
    ASSERT_NO_FATAL_FAILURE(open());
    runTo(leave.ms);
    ASSERT_EQ(stage(), leave.during);
    const int stops = countCalls("stopBGM", "battle3");
    rig.game().gotoScene("menu");
    rig.run(20000);
    EXPECT_EQ(rig.root.scenes().currentSceneName(), "menu");
    EXPECT_FALSE(tutorial.createdAt);
    EXPECT_EQ(film(), nullptr);
    EXPECT_EQ(countCalls("stopBGM", "battle3"), stops + (leave.musicOn ? 1 : 0));
    EXPECT_EQ(audio.count("playCutinIn"), leave.musicOn ? 0 : 1);
    EXPECT_EQ(rig.runtime.stage().numChildren(), onStage);
  }
  EXPECT_TRUE(rig.errors().empty()) << rig.errors().front();
  EXPECT_TRUE(rig.unhandled.errors.empty());
}

}  // namespace
}  // namespace vostrel::app::testing
