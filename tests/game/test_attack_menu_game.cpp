// The attack menu in the game as it is built: with the heroes' AI off and the first attacks'
// tutorials behind the player, a tap on the monster beside the waiting hero opens
// "missionMenuAttack" over the battle; an interaction chosen there is the hero's action in the
// play log, and the attack hands the menu over to the mini-game.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "battle/ai/ai_handoff.hpp"
#include "battle/control/mission_scene.hpp"
#include "core/defines_battle.hpp"
#include "heroes_against_a_monster.hpp"
#include "overlays/battle/command_menus/attack_menu.hpp"
#include "platform/json.hpp"
#include "scenes/mission/mission.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::app::testing {
namespace {

using battle::Character;
using platform::Json;

class AttackMenuGame : public ::testing::Test {
 protected:
  AttackMenuGame() {
    rig.start();
    rig.game().setTutorial(battle::kFreeCommandsStep, true);
    // The first attacks' tutorials and the menu's hints are behind the player: their story bits
    // would cover the menu.
    for (const char* seen : {"rules:attack:01", "rules:attack:02", "rules:attack:03", "rules:attack:04",
                             "rules:attack:05", "rules:attack:06", "rules:attack:07",
                             "mission:interactions:01", "mission:boss:01", "rules:objects:02"}) {
      rig.game().setTutorial(seen, true);
    }
  }

  // The monster beside the heroes' first cell, so the hero who waits first reaches it.
  void toAWaitingHero() {
    ASSERT_TRUE(rig.openBattle(
        vostrel::testing::heroesAgainstAMonster({10, 20}, {.i = 2, .j = 2})));
    battle = rig.battle();
    ASSERT_TRUE(rig.runBattleUntil([this] { return heroWaits(); }))
        << ::testing::PrintToString(battle->steps());
    hero = battle->waitingHero();
    logged = battle->turnState().playLog.size();
    const auto enemies = battle->getEnemyCharacters(*hero);
    ASSERT_EQ(enemies.size(), 1u);
    monster = enemies.front();
  }
  bool heroWaits() {
    return battle && battle->waitingHero() && battle->grid() && battle->grid()->interactive() &&
           !rig.root.scenes().overlay() && !rig.waitingLook();
  }
  void tapOn(const Character& unit) {
    const auto* screen = dynamic_cast<const scenes::MissionScreen*>(rig.root.scenes().currentScene());
    ASSERT_TRUE(screen && screen->display() && screen->display()->gridView());
    const std::optional<Cell> cell = unit.getCell();
    ASSERT_TRUE(cell);
    const std::optional<platform::Point> at = screen->display()->gridView()->cellCentre(cell->x, cell->y);
    ASSERT_TRUE(at);
    rig.tap(at->x, at->y);
    // The camera zooms on the target before the menu opens.
    rig.run(ScreenRig::kStepMs * 60);
  }
  overlays::AttackMenu* menu() {
    return dynamic_cast<overlays::AttackMenu*>(rig.root.scenes().overlay());
  }
  const Json* committed() {
    rig.runBattleUntil([this] { return battle->turnState().playLog.size() > logged; });
    const Json& log = battle->turnState().playLog;
    return log.size() > logged ? &log[logged][1] : nullptr;
  }

  ScreenRig rig{{{"VOSTREL_DEV_HERO_AI", "false"}}};
  std::shared_ptr<battle::MissionScene> battle;
  Character* hero = nullptr;
  Character* monster = nullptr;
  std::size_t logged = 0;
};

TEST_F(AttackMenuGame, ATapOnAnEnemyInReachOpensTheAttackMenuOverTheBattle) {
  toAWaitingHero();
  tapOn(*monster);
  ASSERT_EQ(rig.root.scenes().overlayName(), battle::kAttackMenu);
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(menu()->params().character, hero->getId());
  EXPECT_EQ(menu()->params().target, monster->getId());
  // The monster's shields were counted onto it for the blade preview.
  ASSERT_TRUE(monster->isEnemy());
  EXPECT_EQ(monster->state().obstacles.size(),
            static_cast<std::size_t>(battle::getDangerRating(*monster)));
}

TEST_F(AttackMenuGame, AnInteractionIsTheHerosActionWithItsSkillId) {
  toAWaitingHero();
  tapOn(*monster);
  ASSERT_NE(menu(), nullptr);
  ASSERT_TRUE(menu()->answer(Json{{"interaction", C::SKILLS::SWING}}));
  const Json* entry = committed();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->value("action", ""), "interact");
  EXPECT_EQ(entry->value("source", 0), hero->getId());
  EXPECT_EQ(entry->value("target", 0), monster->getId());
  EXPECT_EQ(entry->value("results", Json()), (Json{{"interaction", C::SKILLS::SWING}}));
}

// Until the mini-game is built the hand-off finds no overlay of its name: the opening is undone
// and the hero picks again, with nothing committed.
TEST_F(AttackMenuGame, TheAttackHandsOverAndAMissingMiniGameLeavesTheHeroWaiting) {
  toAWaitingHero();
  tapOn(*monster);
  ASSERT_NE(menu(), nullptr);
  ASSERT_TRUE(menu()->handToMinigame(false));
  ASSERT_TRUE(rig.runBattleUntil([this] { return heroWaits(); })) << "the grid takes taps again";
  EXPECT_EQ(battle->waitingHero(), hero);
  EXPECT_EQ(battle->turnState().playLog.size(), logged) << "nothing committed";
  EXPECT_FALSE(rig.root.audio().musicMuffled());
  ASSERT_FALSE(rig.errors().empty());
  EXPECT_NE(rig.errors().back().find("missionMinigame"), std::string::npos) << rig.errors().back();
}

}  // namespace
}  // namespace vostrel::app::testing
