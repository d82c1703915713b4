// The hero's command menus in the game as it is built: with the heroes' AI off (dev.heroAi
// false) and the tutorial step of free commands behind the player, a tap on the waiting hero
// opens its focus menu, a tap on an ally in reach its assist menu, and what the menu answers is
// the hero's action in the play log; a menu closed without a choice leaves the hero waiting.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "battle/control/mission_scene.hpp"
#include "battle/view/command_flow.hpp"
#include "core/defines_battle.hpp"
#include "heroes_against_a_monster.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "platform/json.hpp"
#include "scenes/mission/game_command_menus.hpp"
#include "scenes/mission/mission.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::app::testing {
namespace {

using battle::Character;
using platform::Json;

class CommandMenusGame : public ::testing::Test {
 protected:
  CommandMenusGame() {
    rig.start();
    rig.game().setTutorial(battle::kFreeCommandsStep, true);
    // The menus' own tutorials are behind the player too: their story bits would cover the menus.
    for (const char* seen : {"rules:focus:01", "rules:assist:01", "rules:assist:02", "rules:assist:03",
                             "rules:gear:01", "rules:objects:02"}) {
      rig.game().setTutorial(seen, true);
    }
  }

  // Opens the battle and runs it until a hero waits on the player with the grid taking taps.
  void toAWaitingHero() {
    ASSERT_TRUE(rig.openBattle(vostrel::testing::heroesAgainstAMonster({10, 20})));
    battle = rig.battle();
    ASSERT_TRUE(rig.runBattleUntil([this] { return heroWaits(); }))
        << ::testing::PrintToString(battle->steps());
    hero = battle->waitingHero();
    logged = battle->turnState().playLog.size();
  }
  bool heroWaits() {
    return battle && battle->waitingHero() && battle->grid() && battle->grid()->interactive() &&
           !rig.root.scenes().overlay() && !rig.waitingLook();
  }
  // The other hero.
  Character* ally() const {
    for (Character* unit : battle->getPlayerCharacters()) {
      if (unit != hero) return unit;
    }
    return nullptr;
  }

  // A finger on the unit's cell, as the player taps it.
  void tapOn(const Character& unit) {
    const auto* screen = dynamic_cast<const scenes::MissionScreen*>(rig.root.scenes().currentScene());
    ASSERT_TRUE(screen && screen->display() && screen->display()->gridView());
    const std::optional<Cell> cell = unit.getCell();
    ASSERT_TRUE(cell);
    const std::optional<platform::Point> at = screen->display()->gridView()->cellCentre(cell->x, cell->y);
    ASSERT_TRUE(at);
    rig.tap(at->x, at->y);
    rig.run(ScreenRig::kStepMs * 20);
  }
  overlays::CommandMenuFrame* menu() {
    return dynamic_cast<overlays::CommandMenuFrame*>(rig.root.scenes().overlay());
  }
  // The hero's entry in the play log once the battle has committed it; null when none came.
  const Json* committed() {
    rig.runBattleUntil([this] { return battle->turnState().playLog.size() > logged; });
    const Json& log = battle->turnState().playLog;
    return log.size() > logged ? &log[logged][1] : nullptr;
  }

  ScreenRig rig{{{"VOSTREL_DEV_HERO_AI", "false"}}};
  std::shared_ptr<battle::MissionScene> battle;
  Character* hero = nullptr;
  std::size_t logged = 0;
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
