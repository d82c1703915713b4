// The running battle as the battle overlays read it, over the game's own mission screen: one
// unit per token id (none for an id the battle does not know), the mission boosts without a
// team, the forced next mission, and the status panel's tool tip; no view without a battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/control/mission_scene.hpp"
#include "battle/units/character.hpp"
#include "core/defines_core.hpp"
#include "core/random.hpp"
#include "heroes_against_a_monster.hpp"
#include "model/game.hpp"
#include "overlays/battle/battle_mission_view.hpp"
#include "overlays/battle/overlay_random.hpp"
#include "support/app_root_rig.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

constexpr int kLeaderBoost = C::BOOSTS::KINDS::HEALTH;
constexpr int kUnknownId = 999;

// The pictures the units would draw with; these tests draw none.
struct Pictures {
  // Members are built in declaration order, so `tree` and `pictureCache` must stand above
  // `assets`, and `assets`, `cosmetic` and `runtime_` above `context`, which reads all three.
  explicit Pictures(platform::Runtime& runtime) : runtime_(runtime) {}
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  Random cosmetic{3};
  platform::Runtime& runtime_;
  battle::PictureContext context{.assets = assets, .tweens = runtime_.tweens(), .cosmetic = cosmetic};
};

// The constructor only brings the app up. Each test that needs a battle calls `openBattle()`
// first; until then `battle` and `view` are null.
class MissionViewBattle : public ::testing::Test {
 protected:
  MissionViewBattle() {
    rig.start();
    rig.settle();
  }
  Game& game() { return *rig.root.game(); }
  // Kept out of the constructor because gtest's ASSERT macros need a function that returns void.
  // The state must be set before the scene change, and the settle must come before
  // `getCurrentMission()` is read.
  void openBattle() {
    Json state = heroesAgainstAMonster({10, 20});
    state["team"][0]["boost"] = kLeaderBoost;
    game().setMissionState(state);
    game().gotoScene("mission");
    rig.settle();
    battle = std::dynamic_pointer_cast<battle::MissionScene>(game().getCurrentMission());
    ASSERT_TRUE(battle);
    view = overlays::currentBattleView(game(), pictures.context);
    ASSERT_TRUE(view);
  }

  // `rig` comes first because `pictures` takes its runtime. Destruction runs in reverse, so the
  // view goes before the battle, and both go before the pictures and the rig.
  app::testing::AppRootRig rig;
  Pictures pictures{rig.runtime};
  std::shared_ptr<battle::MissionScene> battle;
  std::unique_ptr<overlays::MissionView> view;
};

TEST_F(MissionViewBattle, NoneWithoutABattle) {
  EXPECT_EQ(overlays::currentBattleView(game(), pictures.context), nullptr);
}

TEST_F(MissionViewBattle, EveryTokenIsAUnitOnceAndAnUnknownIdNone) {
  openBattle();
  ASSERT_FALSE(battle->getTokens().empty());
  for (const battle::Character* token : battle->getTokens()) {
    overlays::OverlayUnit* unit = view->unit(token->getId());
    ASSERT_NE(unit, nullptr) << token->getId();
    EXPECT_EQ(unit->id(), token->getId());
    EXPECT_EQ(unit->charId(), token->state().charId);
    // Compares pointers, not contents: a second lookup must give the same object.
    EXPECT_EQ(view->unit(token->getId()), unit) << "one unit per id, kept";
  }
  EXPECT_EQ(view->unit(kUnknownId), nullptr);
}

TEST_F(MissionViewBattle, ThePlayersSideIsTheHeroes) {
  openBattle();
  std::vector<int> heroes;
  for (const battle::Character* unit : battle->getPlayerCharacters()) heroes.push_back(unit->getId());
  EXPECT_EQ(heroes.size(), 2u);
  // Vector equality checks the order too, so the view must list the ids as the battle does.
  EXPECT_EQ(view->getPlayerCharacters(), heroes);
  EXPECT_EQ(view->team(), battle->team());
  EXPECT_EQ(view->danger(), battle->danger());
}

TEST_F(MissionViewBattle, BoostsWithoutATeamLeaveTheLeadersOut) {
  openBattle();
  // The hero team's list starts with its leader's boost; the one without a team does not.
  ASSERT_EQ(battle->getMissionBoosts(C::TEAM::HERO).front(), kLeaderBoost);
  const std::vector<int> boosts = view->getMissionBoosts();
  // Guards the `begin() + 4` below, which would run past the end of a shorter list.
  ASSERT_GE(boosts.size(), 4u);
  EXPECT_EQ(std::vector<int>(boosts.begin(), boosts.begin() + 4), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(MissionViewBattle, TheForcedNextMissionIsNullWhenNoneOrCleared) {
  openBattle();
  struct Case {
    Json set;  // the mission record's field; null: absent
    Json read;
  } cases[] = {{Json(), Json()},
               {Json(false), Json()},
               {Json("story.main.1-2"), Json("story.main.1-2")},
               {Json::array({"Go on", "story.main.1-2"}), Json::array({"Go on", "story.main.1-2"})}};
  // The view was made before these edits, so it has to read the mission record on each call. A
  // `false` in the record reads as null, just like an absent field, while a string or an array
  // comes back unchanged.
  for (const Case& c : cases) {
    if (c.set.is_null()) {
      battle->missionSpec().erase("forceNextMission");
    } else {
      battle->missionSpec()["forceNextMission"] = c.set;
    }
    EXPECT_EQ(view->forceNextMission(), c.read) << c.set.dump();
  }
}

TEST_F(MissionViewBattle, AStatusBlockClosesOnceAndAnUnknownUnitHasNone) {
  openBattle();
  const int hero = battle->getPlayerCharacters().front()->getId();
  std::unique_ptr<overlays::StatusBlock> block =
      view->drawStatusBlock(hero, {.x = 100, .y = 80, .alpha = 1});
  ASSERT_NE(block, nullptr);
  int closed = 0;
  block->close([&closed] { ++closed; });
  block->close([&closed] { ++closed; });
  // Lets the closing finish before the count is read. Both calls passed a callback, so a count of
  // 1 means just one of them ran.
  rig.settle();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(view->drawStatusBlock(kUnknownId, {}), nullptr);
}

TEST_F(MissionViewBattle, AnOverlaysDrawsLeaveTheRulesStreamAlone) {
  openBattle();
  // These are copies taken at the streams' current positions. Each predicts the next number its
  // stream gives if nobody else draws from it.
  Random rules = battle->random()->rules();
  Random cosmetic = battle->random()->cosmetic();
  Random own = overlays::overlayRandom(view->cosmetic());
  // If these draws came from a battle stream, it would be 100 numbers ahead of its copy and the
  // comparisons below would differ.
  for (int draw = 0; draw < 100; ++draw) own.uniform();
  EXPECT_EQ(battle->random()->rules().uniform(), rules.uniform());
  (void)overlays::overlayRandom(cosmetic);  // the one draw the seed took
  EXPECT_EQ(battle->random()->cosmetic().uniform(), cosmetic.uniform());
}

TEST_F(MissionViewBattle, NoneOnceTheBattleHasExited) {
  openBattle();
  game().gotoScene("menu");
  rig.settle();
  // The fixture's `battle` pointer still keeps the scene object alive here, so the null answer
  // can't depend on the scene having been destroyed.
  EXPECT_EQ(overlays::currentBattleView(game(), pictures.context), nullptr);
}

}  // namespace
}  // namespace vostrel::testing
