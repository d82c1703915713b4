// The hero's command menus in the game as it is built: with the heroes' AI off (dev.heroAi
// false) and the tutorial step of free commands behind the player, a tap on the waiting hero
// opens its focus menu, a tap on an ally in reach its assist menu, and what the menu answers is
// the hero's action in the play log; a menu closed without a choice leaves the hero waiting.
#include <gtest/gtest.h>

#include <string>

#include "core/defines_battle.hpp"
#include "heroes_against_a_monster.hpp"
#include "hero_turn_fixture.hpp"
#include "platform/json.hpp"
#include "scenes/mission/game_command_menus.hpp"

namespace vostrel::app::testing {
namespace {

using battle::Character;
using platform::Json;

class CommandMenusGame : public HeroTurnFixture {
 protected:
  CommandMenusGame() {
    // The menus' own tutorials are behind the player too: their story bits would cover the menus.
    seen({"rules:focus:01", "rules:assist:01", "rules:assist:02", "rules:assist:03", "rules:gear:01",
          "rules:objects:02"});
  }

  void toAWaitingHero() {
    HeroTurnFixture::toAWaitingHero(vostrel::testing::heroesAgainstAMonster({10, 20}));
  }
  // The other hero.
  Character* ally() const {
    for (Character* unit : battle->getPlayerCharacters()) {
      if (unit != hero) return unit;
    }
    return nullptr;
  }
};

TEST_F(CommandMenusGame, ATapOnTheHeroOpensItsFocusMenuAndOkIsItsFocus) {
  toAWaitingHero();
  tapOn(*hero);
  ASSERT_EQ(rig.root.scenes().overlayName(), battle::kFocusMenu);
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(menu()->params().character, hero->getId());
  EXPECT_EQ(menu()->params().target, hero->getId());
  ASSERT_TRUE(menu()->answer(true));
  const Json* entry = committed();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->value("source", 0), hero->getId());
  EXPECT_EQ(entry->value("action", ""), hero->canFocus() ? "focus" : "skip");
}

TEST_F(CommandMenusGame, UseIsTheHerosItemAction) {
  toAWaitingHero();
  tapOn(*hero);
  ASSERT_NE(menu(), nullptr);
  constexpr int kItemId = 5;
  ASSERT_TRUE(menu()->answer(true, Json{{"itemId", kItemId}, {"target", hero->getId()}}));
  const Json* entry = committed();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->value("action", ""), "item");
  EXPECT_EQ(entry->value("itemId", 0), kItemId);
  EXPECT_EQ(entry->value("target", 0), hero->getId());
}

TEST_F(CommandMenusGame, ATapOnAnAllyInReachOpensTheAssistMenuAndAnInteractionKeepsItsResults) {
  toAWaitingHero();
  Character* other = ally();
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(hero->withinZoc(other)) << "the heroes start side by side";
  tapOn(*other);
  ASSERT_EQ(rig.root.scenes().overlayName(), battle::kAssistMenu);
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(menu()->params().target, other->getId());
  ASSERT_TRUE(menu()->answer(Json{{"interaction", C::SKILLS::PUSH}}));
  const Json* entry = committed();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->value("action", ""), "interact");
  EXPECT_EQ(entry->value("target", 0), other->getId());
  EXPECT_EQ(entry->value("results", Json()), (Json{{"interaction", C::SKILLS::PUSH}}));
}

TEST_F(CommandMenusGame, ACancelledMenuLeavesTheHeroWaiting) {
  toAWaitingHero();
  tapOn(*hero);
  ASSERT_NE(menu(), nullptr);
  ASSERT_TRUE(menu()->answer(false));
  // Whatever the battle shows the player meanwhile is tapped away.
  ASSERT_TRUE(rig.runBattleUntil([this] { return heroWaits(); })) << "the grid takes taps again";
  EXPECT_EQ(battle->waitingHero(), hero);
  EXPECT_EQ(battle->turnState().playLog.size(), logged) << "nothing committed";
  EXPECT_FALSE(rig.root.scenes().overlay());
  tapOn(*hero);
  EXPECT_EQ(rig.root.scenes().overlayName(), battle::kFocusMenu) << "a second tap opens it again";
}

// A menu's closing values as the flow reads them: a stand-in's close (no values) backs out.
TEST(CommandMenusGameAnswers, AreTheLoneValueOrTheRecordAfterTrue) {
  const Json use = {{"itemId", 5}, {"target", 1}};
  EXPECT_EQ(scenes::menuAnswerOf(OverlayResult{}), Json());
  EXPECT_EQ(scenes::menuAnswerOf(OverlayResult{.values = Json::array({false})}), Json(false));
  EXPECT_EQ(scenes::menuAnswerOf(OverlayResult{.values = Json::array({true})}), Json(true));
  EXPECT_EQ(scenes::menuAnswerOf(OverlayResult{.values = Json::array({true, use})}), use);
}

}  // namespace
}  // namespace vostrel::app::testing
