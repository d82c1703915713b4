// The attack menu in the game as it is built: with the heroes' AI off and the first attacks'
// tutorials behind the player, a tap on the monster beside the waiting hero opens
// "missionMenuAttack" over the battle; an interaction chosen there is the hero's action in the
// play log, and the attack hands the menu over to the mini-game, whose record lands the attack.
#include <gtest/gtest.h>

#include <string>

#include "battle/ai/ai_handoff.hpp"
#include "core/defines_battle.hpp"
#include "heroes_against_a_monster.hpp"
#include "hero_turn_fixture.hpp"
#include "overlays/battle/command_menus/attack_menu.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "platform/json.hpp"

namespace vostrel::app::testing {
namespace {

using battle::Character;
using platform::Json;

class AttackMenuGame : public HeroTurnFixture {
 protected:
  AttackMenuGame() {
    // The first attacks' tutorials, the menu's hints and the counter game's are behind the
    // player: their story bits would cover the menu and the rail.
    seen({"rules:attack:01", "rules:attack:02", "rules:attack:03", "rules:attack:04",
          "rules:attack:05", "rules:attack:06", "rules:attack:07", "mission:interactions:01",
          "mission:boss:01", "rules:objects:02", "rules:counter:01", "rules:counter:02",
          "rules:counter:04", "rules:counter:05"});
  }

  // The monster beside the heroes' first cell, so the hero who waits first reaches it.
  void toAWaitingHero() {
    HeroTurnFixture::toAWaitingHero(
        vostrel::testing::heroesAgainstAMonster({10, 20}, {.i = 2, .j = 2}));
    const auto enemies = battle->getEnemyCharacters(*hero);
    ASSERT_EQ(enemies.size(), 1u);
    monster = enemies.front();
  }
  // The camera zooms on the target before the menu opens.
  void tapOnTheMonster() { tapOn(*monster, kZoomSteps); }
  overlays::AttackMenu* attackMenu() { return dynamic_cast<overlays::AttackMenu*>(menu()); }
  overlays::MinigameOverlay* minigame() {
    return dynamic_cast<overlays::MinigameOverlay*>(rig.root.scenes().overlay());
  }

  static constexpr int kZoomSteps = 60;
  static constexpr double kNudge = 11;            // a move the path records
  static constexpr int kFirstChainPoints = 10;  // one sphere of a kind
  Character* monster = nullptr;
};

TEST_F(AttackMenuGame, ATapOnAnEnemyInReachOpensTheAttackMenuOverTheBattle) {
  toAWaitingHero();
  tapOnTheMonster();
  ASSERT_EQ(rig.root.scenes().overlayName(), battle::kAttackMenu);
  ASSERT_NE(attackMenu(), nullptr);
  EXPECT_EQ(attackMenu()->params().character, hero->getId());
  EXPECT_EQ(attackMenu()->params().target, monster->getId());
  // The monster's shields were counted onto it for the blade preview.
  ASSERT_TRUE(monster->isEnemy());
  EXPECT_EQ(monster->state().obstacles.size(),
            static_cast<std::size_t>(battle::getDangerRating(*monster)));
}

TEST_F(AttackMenuGame, AnInteractionIsTheHerosActionWithItsSkillId) {
  toAWaitingHero();
  tapOnTheMonster();
  ASSERT_NE(attackMenu(), nullptr);
  ASSERT_TRUE(attackMenu()->answer(Json{{"interaction", C::SKILLS::SWING}}));
  const Json* entry = committed();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->value("action", ""), "interact");
  EXPECT_EQ(entry->value("source", 0), hero->getId());
  EXPECT_EQ(entry->value("target", 0), monster->getId());
  EXPECT_EQ(entry->value("results", Json()), (Json{{"interaction", C::SKILLS::SWING}}));
}

// The attack hands the menu over to the mini-game; once play has started, a finger down on a
// sphere and lifted again takes it and ends play, and the attack lands with the sphere's points.
TEST_F(AttackMenuGame, TheAttackOpensTheMiniGameAndASphereTakenLandsTheAttackWithItsPoints) {
  toAWaitingHero();
  tapOnTheMonster();
  ASSERT_NE(attackMenu(), nullptr);
  ASSERT_TRUE(attackMenu()->handToMinigame(false));
  ASSERT_TRUE(rig.runBattleUntil([this] {
    const auto* field = minigame();
    return field && field->play() && field->play()->playing();
  })) << "the field opens and play starts";
  EXPECT_TRUE(rig.game().toucherOff());
  const overlays::MinigamePlay& play = *minigame()->play();
  ASSERT_FALSE(play.spheres().empty()) << "the hero brings boosts";
  const overlays::FieldPoint at = play.spheres().front().at;
  const int kind = play.spheres().front().spec.id;
  rig.drag({{at.x, at.y}, {at.x + kNudge, at.y}});

  const Json* entry = committed();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->value("action", ""), "attack");
  EXPECT_EQ(entry->value("target", 0), monster->getId());
  const Json& results = entry->value("results", Json());
  ASSERT_TRUE(results.is_object()) << entry->dump();
  EXPECT_FALSE(results.value("isMiss", true));
  EXPECT_EQ(results["touchResults"].value(std::to_string(kind), 0), kFirstChainPoints);
  EXPECT_EQ(results.value("touchScore", 0), kFirstChainPoints);
  EXPECT_EQ(results.value("teamSync", 0), 1);
  EXPECT_FALSE(rig.game().toucherOff());
  EXPECT_FALSE(rig.root.audio().musicMuffled());
}

}  // namespace
}  // namespace vostrel::app::testing
