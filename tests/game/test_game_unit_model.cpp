// The battle units' game model over the running game and its shipped tables: monsters' records
// at their level, a hero's record rebuilt from its stored base, item and skill templates, the
// per-skill overrides, and the battle screen making its units from them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/mission_scene.hpp"
#include "battle/units/character.hpp"
#include "model/agency.hpp"
#include "model/game.hpp"
#include "scenes/mission/game_battle_host.hpp"
#include "scenes/mission/game_unit_model.hpp"
#include "scenes/mission/game_unit_services.hpp"
#include "support/app_root_rig.hpp"

namespace vostrel::app::testing {
namespace {

using battle::TokenSpec;
using battle::UnitRecord;

// Shipped rows: monster 10010 (health 100-180, attack 100-180, defense 90-170, speed
// 105-185, xpBase 145, AI 2, attacks 710010, 710011, 710013), hero 10 (attack 100-180, two
// base slots, attacks 700010 to 700014), item 5103 (attack 6).
constexpr int kMonster = 10010;
constexpr int kHero = 10;
constexpr int kBlade = 5103;
constexpr int kMonsterTeam = 25;

// The stat expected at a level: a straight line that reaches max at level 99, rounded down. Health
// 100-180 at level 25 is 100 + 80 * 25 / 99 = 120.2, so 120. The range is a double, which keeps
// the division from dropping the fraction early.
double atLevel(double min, double max, int level) {
  return std::floor(min + (max - min) * level / 99);
}

// Starts the whole app on a rig and builds the battle's unit services over its game, so the tests
// read the shipped tables through the same model the battle uses. Most tests fill a TokenSpec,
// have the model make or rebuild a record, and compare it with the shipped row. The later ones
// change the game's own state and check that the model, the battle screen or the battle host sees
// it.
class GameUnitModelTest : public ::testing::Test {
 protected:
  // The order matters: game() dereferences the root's game, so the services can be made only after
  // the start.
  GameUnitModelTest() {
    rig.start();
    rig.settle();
    services_.emplace(game(), rig.root.ui(), false);
  }
  Game& game() { return *rig.root.game(); }
  battle::UnitGameModel& model() { return services_->uses().model; }

  // Declared before the services, so it is destroyed after them and the game and UI they were
  // built over outlive them.
  AppRootRig rig;

 private:
  // The model as the battle screen builds it, over the shipped skills; the game exists once
  // the rig has started.
  std::optional<scenes::GameUnitServices> services_;
};

// The parameter is the monster's level. The tests that need no level use the plain fixture, so
// they run once.
class GameUnitModelMonster : public GameUnitModelTest,
                             public ::testing::WithParamInterface<int> {};

TEST_P(GameUnitModelMonster, TakesItsStatsAtTheSpecsLevelFromTheShippedRow) {
  const int level = GetParam();
  TokenSpec spec;
  spec.charId = kMonster;
  // An id unlike the charId, so a record that mixed the two up would fail.
  spec.id = 7;
  spec.level = level;
  const UnitRecord r = model().makeRecord(spec);
  EXPECT_EQ(r.id, 7);
  EXPECT_EQ(r.charId, kMonster);
  EXPECT_EQ(r.visualId, kMonster);
  EXPECT_EQ(r.level, level);
  EXPECT_EQ(r.health, atLevel(100, 180, level));
  EXPECT_EQ(r.attack, atLevel(100, 180, level));
  EXPECT_EQ(r.defense, atLevel(90, 170, level));
  EXPECT_EQ(r.speed, atLevel(105, 185, level));
  EXPECT_EQ(r.xpBase, 145);
  EXPECT_EQ(r.team, kMonsterTeam);
  EXPECT_EQ(r.aiId, 2);
  EXPECT_EQ(r.movement, 3);
  EXPECT_EQ(r.name, game().getCharacterTemplate(kMonster).name);
  ASSERT_TRUE(r.skillInfo.contains("1"));
  // Skills are keyed by their place, counted from 1 and written as text: "1" is the row's first
  // attack.
  EXPECT_EQ(r.skillInfo["1"].value("id", 0), 710010);
  EXPECT_TRUE(r.items.empty());
}

// Both ends of the scale and two levels between. Level 1 tells rounding down from rounding to
// nearest, as 100.8 must give 100, and level 99 must give the full 180.
INSTANTIATE_TEST_SUITE_P(GameUnitModel, GameUnitModelMonster, ::testing::Values(1, 25, 50, 99));

// The suite's own name for ctest -R.
using GameUnitModel = GameUnitModelTest;

TEST_F(GameUnitModel, ASpecsDangerWinsOverTheTemplates) {
  TokenSpec spec;
  spec.charId = kMonster;
  spec.level = 10;
  spec.danger = 5;
  EXPECT_EQ(model().makeRecord(spec).danger, 5);
  // With no danger in the spec, the template's own 2 shows through.
  spec.danger.reset();
  EXPECT_EQ(model().makeRecord(spec).danger, 2);
}

TEST_F(GameUnitModel, AHerosRecordIsRebuiltFromItsStoredBase) {
  TokenSpec spec;
  spec.charId = kHero;
  spec.id = 2;
  spec.xp = 0;
  spec.sp = 3;
  spec.level = 40;  // a mission's level: the stored experience governs a rebuilt hero
  // Ranks go by place: the first, 2, ends up under skill "1" and the third, -1, under skill "3".
  spec.skillRanks = platform::Json{2, 0, -1, -1, -1};
  spec.slots = 1;
  spec.rest["items"] = platform::Json::array({{{"id", kBlade}, {"charId", kHero}}});
  const UnitRecord r = model().rebuildRecord(spec);
  EXPECT_EQ(r.id, 2);
  EXPECT_EQ(r.level, 1);
  // 100 + 80 / 99 rounds down to 100: the blade's attack of 6 stays on the item and is not added
  // to the record's attack.
  EXPECT_EQ(r.attack, atLevel(100, 180, 1));
  EXPECT_EQ(r.sp, 3);
  EXPECT_EQ(r.slots, 1);
  EXPECT_EQ(r.openSlots, 3);  // one bought and the two of the template
  ASSERT_EQ(r.items.size(), 1u);
  EXPECT_EQ(r.items[0].id, kBlade);
  // The spec gave the item only its id and charId, so this value was filled in from the shipped
  // row.
  EXPECT_EQ(r.items[0].fields.value("attack", 0.0), 6);
  ASSERT_TRUE(r.skillInfo.contains("1"));
  EXPECT_EQ(r.skillInfo["1"].value("id", 0), 700010);
  EXPECT_EQ(r.skillInfo["1"].value("rank", 0), 2);
  EXPECT_EQ(r.skillInfo["3"].value("rank", 0), -1);

  // The same base with the experience of a higher level rebuilds at that level.
  const std::int64_t xp = 5000;
  spec.xp = static_cast<int>(xp);
  // The level is asked of the game's own experience table, so the test does not depend on where
  // its steps lie.
  const int level = game().getLevel(xp).level;
  // At level 1 the second rebuild would only repeat the first.
  ASSERT_GT(level, 1);
  const UnitRecord higher = model().rebuildRecord(spec);
  EXPECT_EQ(higher.level, level);
  EXPECT_EQ(higher.attack, atLevel(100, 180, level));
}

// An unknown item gives an empty object, while an unknown skill gives null, so callers have to
// test for the two differently.
TEST_F(GameUnitModel, ItemTemplatesAreTheShippedRowsAndEmptyForAnUnknownId) {
  const platform::Json blade = model().getItemTemplate(kBlade);
  EXPECT_EQ(blade.value("id", 0), kBlade);
  EXPECT_EQ(blade.value("attack", 0.0), 6);
  // at() throws on a missing key, so the field has to be there even when it grants nothing.
  EXPECT_TRUE(blade.at("boostBonuses").empty()) << "only the kinds it grants";
  const platform::Json unknown = model().getItemTemplate(987654);
  EXPECT_TRUE(unknown.is_object());
  EXPECT_TRUE(unknown.empty());
}

TEST_F(GameUnitModel, SkillTemplatesComeFromTheTableAndNullWithoutOne) {
  const platform::Json attack = model().getSkillTemplate(700010);
  ASSERT_TRUE(attack.is_object());
  EXPECT_EQ(attack.value("id", 0), 700010);
  EXPECT_TRUE(attack.contains("name"));
  EXPECT_TRUE(model().getSkillTemplate(0).is_null());
  EXPECT_TRUE(model().getSkillTemplate(987654321).is_null());
}

TEST_F(GameUnitModel, SkillOverridesAreTheGameDatasRowsAndNullWithout) {
  // Null before the update, so the row found later can only come from it.
  EXPECT_TRUE(model().skillOverride(710010).is_null());
  int updated = 0;
  game().updateSpecs(
      platform::Json{{"spec", {{"skillOverrides", {{"710010", {{"rate", 0.5}}}}}}}},
                     [&] { ++updated; });
  // The completion writes to a local of this test, so the app is settled before the count is read.
  rig.settle();
  ASSERT_EQ(updated, 1);
  EXPECT_EQ(model().skillOverride(710010), (platform::Json{{"rate", 0.5}}));
  // Overrides go by skill id: another attack of the same monster stays without one.
  EXPECT_TRUE(model().skillOverride(710011).is_null());
}

// A state without the flag counts as not friendly. The same model answers both times, so it must
// read the current mission state at each call.
TEST_F(GameUnitModel, TheFriendlyMatchFlagIsTheMissionStates) {
  game().setMissionState(platform::Json{{"sid", "0101"}});
  EXPECT_FALSE(model().isFriendlyMatch());
  game().setMissionState(platform::Json{{"sid", "0101"}, {"isFriendlyMatch", true}});
  EXPECT_TRUE(model().isFriendlyMatch());
}

TEST_F(GameUnitModel, TheShippedSkillsLoadOverTheGameData) {
  std::unique_ptr<scenes::GameUnitServices> services;
  // A second set of services over the same game, held by pointer so that its registry can be
  // searched after the check.
  ASSERT_NO_THROW(services =
                      std::make_unique<scenes::GameUnitServices>(game(), rig.root.ui(), false));
  EXPECT_NE(services->registry().find(700010), nullptr);
}

TEST_F(GameUnitModel, TheBattleScreenMakesItsUnitsFromTheGame) {
  // Set before the scene changes, so that the mission scene finds its terrain and its one placed
  // monster.
  game().setMissionState(platform::Json{
      {"sid", "0101"},
      {"key", "k"},
      {"mission",
       {{"sid", "0101"},
        {"terrainWidth", 9},
        {"terrainHeight", 5},
        {"tokens", {{"placed", {{{"charId", kMonster}, {"i", 7}, {"j", 3}, {"level", 25}}}}}}}},
      {"weatherSpec", {{"day", 300}, {"weather", 200}}}});
  // Errors logged before the scene opens are not its own, so only new ones count.
  const std::size_t before = rig.errors().size();
  game().gotoScene("mission");
  rig.settle();
  ASSERT_EQ(rig.root.scenes().currentSceneName(), "mission");
  const auto scene = std::dynamic_pointer_cast<battle::MissionScene>(game().getCurrentMission());
  ASSERT_NE(scene, nullptr);
  std::vector<battle::Character*> monsters;
  for (battle::Character* unit : scene->getTokens()) {
    // The scene may hold other units too, so the placed monster is picked out by its charId.
    if (unit->state().charId == kMonster) monsters.push_back(unit);
  }
  ASSERT_EQ(monsters.size(), 1u);
  // Level 25 comes from the placed token: 120 on the 100-180 scale.
  EXPECT_EQ(monsters[0]->getRawStat("attack").get<double>(), atLevel(100, 180, 25));
  EXPECT_EQ(rig.errors().size(), before) << rig.errors().back();
}

TEST_F(GameUnitModel, TheBattlesHostAnswersFromThePlayersProgressAndTheTextTable) {
  scenes::GameBattleHost host({.game = game(),
                               .ui = rig.root.ui(),
                               .runtime = rig.runtime,
                               .scenes = rig.root.scenes(),
                               .last = nullptr,
                               .developerBuild = true});
  EXPECT_TRUE(host.isDeveloperBuild());
  EXPECT_FALSE(host.isMissionCleared("0102"));
  // This is a copy: the entry for mission 0102 reaches the game only through setPlayer.
  platform::Json player = game().getPlayerCopy();
  player["progress"]["m"]["0102"] = {{"i", 1}};
  game().setPlayer(player);
  EXPECT_TRUE(host.isMissionCleared("0102"));
  EXPECT_FALSE(host.isMissionCleared("0103"));
  EXPECT_EQ(host.trainingTeamSync(), getTrainingTeamSync(game().getAgencyRecord()));
  EXPECT_EQ(host.text("en"), "English");
  // A key the text table lacks comes back as it is.
  EXPECT_EQ(host.text("no such key"), "no such key");
}

}  // namespace
}  // namespace vostrel::app::testing
