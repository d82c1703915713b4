// The once-only tutorials as the game's own battle answers them: true the first time a
// tutorial the player has not seen is asked for, false on every later ask and for one already
// seen; the flag itself is set once the story bit that explains it has been closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/control/mission_scene.hpp"
#include "heroes_against_a_monster.hpp"
#include "model/game.hpp"
#include "support/app_root_rig.hpp"

namespace vostrel::app::testing {
namespace {

TEST(BattleOnceTutorials, EachIsAnsweredTrueOnceAndNeverForOneSeen) {
  constexpr const char* kUnseen = "mission:interactions:01";
  constexpr const char* kSeen = "mission:boss:01";
  AppRootRig rig;
  rig.start();
  rig.settle();
  Game& game = *rig.root.game();
  ASSERT_TRUE(game.doOnceTutorial(kSeen));
  game.setMissionState(vostrel::testing::heroesAgainstAMonster({10, 20}));
  game.gotoScene("mission");
  rig.settle();
  const auto battle = std::dynamic_pointer_cast<battle::MissionScene>(game.getCurrentMission());
  ASSERT_NE(battle, nullptr);

  EXPECT_FALSE(battle->doOnceTutorial(kSeen));
  EXPECT_TRUE(battle->doOnceTutorial(kUnseen));
  EXPECT_FALSE(battle->doOnceTutorial(kUnseen)) << "told once is enough";
  EXPECT_FALSE(battle->doOnceTutorial(kUnseen));
}

}  // namespace
}  // namespace vostrel::app::testing
