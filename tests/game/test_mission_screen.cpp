// The battle's screen in the running game: without a mission state it hands over to the home
// scene; with one it plays to the first turn, registered as the current mission, and stays so
// after the game has left it.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace vostrel::app::testing
