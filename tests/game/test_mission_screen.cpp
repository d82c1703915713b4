// The battle's screen in the running game: without a mission state it hands over to the home
// scene; with one it plays to the first turn, registered as the current mission, and stays so
// after the game has left it. Its achievement steps reach the Game's challenge tracker.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/control/mission_scene.hpp"
#include "core/defines.hpp"
#include "model/challenge.hpp"
#include "model/game.hpp"
#include "support/app_root_rig.hpp"

namespace vostrel::app::testing {
namespace {

class MissionSceneLifecycleInGame : public ::testing::Test {
 protected:
  MissionSceneLifecycleInGame() {
    rig.start();
    rig.settle();
  }
  Game& game() { return *rig.root.game(); }
  AppRootRig rig;
};

TEST_F(MissionSceneLifecycleInGame, WithoutAMissionStateTheGameGoesToTheMenu) {
  game().clearMissionState();
  const std::size_t before = rig.errors().size();
  game().gotoScene("mission");
  rig.settle();
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "menu");
  ASSERT_EQ(rig.errors().size(), before + 1);
  EXPECT_NE(rig.errors().back().find("no mission state"), std::string::npos);
  EXPECT_EQ(game().getCurrentMission(), nullptr);
}

TEST_F(MissionSceneLifecycleInGame, ABattleRegistersItselfAndStaysCurrentAfterTheExit) {
  game().setMissionState(platform::Json{
      {"sid", "0101"},
      {"key", "k"},
      {"mission", {{"sid", "0101"}, {"terrainWidth", 9}, {"terrainHeight", 5}}},
      {"weatherSpec", {{"day", 300}, {"weather", 200}}}});
  const std::size_t before = rig.errors().size();
  game().gotoScene("mission");
  rig.settle();
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "mission");
  const auto current = game().getCurrentMission();
  ASSERT_NE(current, nullptr);
  game().gotoScene("top");
  rig.settle();
  EXPECT_EQ(game().getCurrentMission(), current);
  EXPECT_EQ(rig.errors().size(), before);
}

// The shipped rows: achievement 1009 unlocks on recruiting character 30, 1005 counts first
// clears up to 10.
constexpr const char* kRecruitAchievement = "1009";
constexpr const char* kFirstClearsAchievement = "1005";

TEST_F(MissionSceneLifecycleInGame, TheBattlesAchievementStepsReachTheGamesTracker) {
  game().setMissionState(platform::Json{
      {"sid", "0101"},
      {"key", "k"},
      {"mission", {{"sid", "0101"}, {"terrainWidth", 9}, {"terrainHeight", 5}}},
      {"weatherSpec", {{"day", 300}, {"weather", 200}}}});
  game().gotoScene("mission");
  rig.settle();
  const auto scene = std::dynamic_pointer_cast<battle::MissionScene>(game().getCurrentMission());
  ASSERT_NE(scene, nullptr);
  battle::BattleChallenge& tracker = scene->challenge();
  const auto report = [&] {
    tracker.unlockCharacterAchievement(platform::Json{{"charId", 31}});
    tracker.unlockCompleteMissionAchievement(FinishedMission{.sid = "0101"});
  };

  // Nothing counts in tutorial mode: the Game's rule, kept on the way.
  ASSERT_TRUE(game().isTutorialMode());
  tracker.unlockCharacterAchievement(platform::Json{{"charId", 30}});
  report();
  EXPECT_FALSE(game().isAchievementUnlocked(kRecruitAchievement));
  EXPECT_EQ(game().getAchievementCount(kFirstClearsAchievement), 0);

  game().updateMissionsProgress(C::MISSIONS::TUTORIAL_1, true, false);
  ASSERT_FALSE(game().isTutorialMode());
  report();
  EXPECT_FALSE(game().isAchievementUnlocked(kRecruitAchievement));  // another character
  EXPECT_EQ(game().getAchievementCount(kFirstClearsAchievement), 1);
  tracker.unlockCharacterAchievement(platform::Json{{"charId", 30}});
  EXPECT_TRUE(game().isAchievementUnlocked(kRecruitAchievement));
}

}  // namespace
}  // namespace vostrel::app::testing
