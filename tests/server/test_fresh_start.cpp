// A new player's first run against the local game server: the title makes the account, its
// start button leads into the intro film, the film into the tutorial's briefing, and the
// briefing's last tap and its location notice into the battle of the first story mission.
#include <gtest/gtest.h>

#include <string>

#include "core/defines_progress.hpp"
#include "served_screen_rig.hpp"
#include "support/screen_text.hpp"

namespace vostrel::app::testing {
namespace {

constexpr double kFilmLimitMs = 30000;
constexpr double kBattleLimitMs = 60000;
constexpr int kPressTries = 20;
constexpr int kBriefingTapTries = 30;  // five count; the others fall while a text types
constexpr double kBetweenTapsMs = 1000;

// Runs the rig until `scene` is the current one, or `limitMs` has passed.
bool runUntilScene(ServedScreenRig& rig, const std::string& scene, double limitMs) {
  for (double waited = 0; rig.root.scenes().currentSceneName() != scene && waited < limitMs;
       waited += ScreenRig::kStepMs) {
    rig.run(ScreenRig::kStepMs);
  }
  return rig.root.scenes().currentSceneName() == scene;
}

TEST(FreshStart, TheTitleLeadsThroughTheFilmAndTheBriefingIntoTheFirstBattle) {
  ServedScreenRig rig;
  rig.introDone = false;
  rig.arrival = ScreenRig::Arrival::FirstTime;
  rig.AppRootRig::start();
  rig.logIn();
  const scenes::title::StartButton* start = rig.titleStartButton();
  ASSERT_NE(start, nullptr) << "the title stands connected";
  EXPECT_GT(rig.game().getPlayerId().first, 0) << "the account is made";
  // The button takes its press once it has sprung in.
  for (int k = 0; k < kPressTries && !start->pressed(); ++k) {
    rig.tap(start->button());
    rig.run(ScreenRig::kStepMs);
  }

  ASSERT_TRUE(runUntilScene(rig, "intro", kFilmLimitMs));
  ASSERT_TRUE(runUntilScene(rig, "tutorial", kFilmLimitMs)) << "the film plays to its end";
  EXPECT_FALSE(rig.game().isIntroTutorialDone());

  // Each briefing takes its tap once its marker stands; the fifth brings the location notice.
  const platform::Point centre = rig.runtime.screenBounds().centre();
  for (int k = 0; k < kBriefingTapTries && !openDialogWindow(rig); ++k) {
    rig.run(kBetweenTapsMs);
    rig.tap(centre.x, centre.y);
  }
  rig.run(kBetweenTapsMs);
  ASSERT_TRUE(answerDialog(rig, "OK")) << "the location notice";

  // The position update answers; should it fail, the cards say so and take a tap.
  for (double waited = 0; rig.root.scenes().currentSceneName() != "mission" && waited < kBattleLimitMs;
       waited += kBetweenTapsMs) {
    rig.run(kBetweenTapsMs);
    if (rig.root.scenes().currentSceneName() == "tutorial") rig.tap(centre.x, centre.y);
  }
  ASSERT_EQ(rig.root.scenes().currentSceneName(), "mission");
  EXPECT_TRUE(rig.game().isIntroTutorialDone());
  const platform::Json& state = rig.game().getMissionState();
  EXPECT_EQ(state.value("key", ""), "tutorial");
  EXPECT_EQ(state.value("sid", ""), std::string(C::MISSIONS::TUTORIAL_1));
}

}  // namespace
}  // namespace vostrel::app::testing
