// The battle scene running its turns through the action pipeline: a cell trigger the acting
// hero stands on is the mission's own trigger, and a waiting hero's command comes from whoever
// answers the command menu.
#include <gtest/gtest.h>

#include <string>

#include "battle_harness_fixture.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"

namespace vostrel::testing {
namespace {

using ActionPipelineScene = BattleTest;
using platform::Json;

// Heroes 1 and 2 at (1, 2) and (1, 3), a monster at (7, 3).
void placeTeam(Json& state) {
  state["mission"]["tokens"].erase("characters");
  state["mission"]["objectives"] = Json::array({{{"type", 1}}});
  const auto placedHero = [](int id, int charId, int j) {
    Json hero = heroToken(id, charId);
    hero.update({{"team", C::TEAM::HERO}, {"i", 1}, {"j", j}});
    return hero;
  };
  state["mission"]["tokens"]["placed"] =
      Json::array({placedHero(1, 10, 2), placedHero(2, 20, 3),
                   {{"charId", kMonsterId}, {"team", C::TEAM::ENEMY}, {"i", 7}, {"j", 3}}});
}

// The battle of placeTeam run until a hero's turn waits on its command, which the command menu
// asked at the turn's start backs out of.
battle::MissionScene& toAWaitingHero(BattleRig& rig) {
  placeTeam(rig.host.state);
  rig.decider = nullptr;
  rig.decisions.add(battle::DecisionKind::Command, {{"action", "none"}});
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  rig.run(20000);
  return scene;
}

TEST_F(ActionPipelineScene, AHeroOnATriggerCellSetsOffTheMissionsTrigger) {
  placeTeam(rig.host.state);
  rig.host.state["mission"]["tokens"]["effects"] = Json::array(
      {{{"effectsKind", C::BOARD_EFFECTS::KINDS::TRIGGER}, {"i", 1}, {"j", 2}, {"triggerId", 1}}});
  rig.host.state["mission"]["triggers"] = {{"1", {{"victory", true}}}};
  rig.decisions.add(battle::DecisionKind::Result, Json());  // the victory's result closes
  battle::MissionScene& scene = rig.createAndEnter();
  rig.run(60000);
  EXPECT_TRUE(rig.stepTaken("trigger 1"));
  EXPECT_EQ(scene.turnLoop().outcome(), battle::MissionOutcome::Complete);
}

TEST_F(ActionPipelineScene, AWaitingHerosCommandComesFromTheCommandMenu) {
  battle::MissionScene& scene = toAWaitingHero(rig);
  Character* waiting = scene.waitingHero();
  ASSERT_NE(waiting, nullptr) << "a hero's turn waits for its command";
  EXPECT_TRUE(scene.canProcessTasks());
  EXPECT_TRUE(scene.canEndAction()) << "the game's menus may hand in a command";
  const std::size_t logged = scene.turnState().playLog.size();

  const int heroId = waiting->getId();
  scene.endAction(std::nullopt, Json{{"action", "skip"}});
  rig.run(5000);
  ASSERT_GT(scene.turnState().playLog.size(), logged) << "the hero's skip is committed";
  const Json& entry = scene.turnState().playLog[logged];
  EXPECT_EQ(entry[1].value("source", 0), heroId);
  EXPECT_EQ(entry[1].value("action", ""), "skip");
  rig.unscripted.clear();  // the battle goes on and asks again; nobody answers here
}

// The command menus' choices keep what they chose: the interaction, or the mini-game's record.
struct ResultsCase {
  const char* name;
  const char* action;
  bool onEnemy;
  Json results;
};

class CommandResults : public BattleTest, public ::testing::WithParamInterface<ResultsCase> {};

TEST_P(CommandResults, AreTheHerosActionsResultsInThePlayLog) {
  const ResultsCase& c = GetParam();
  battle::MissionScene& scene = toAWaitingHero(rig);
  Character* waiting = scene.waitingHero();
  ASSERT_NE(waiting, nullptr);
  const std::size_t logged = scene.turnState().playLog.size();
  int target = waiting->getId() == 1 ? 2 : 1;
  for (const Character* unit : scene.getCharacters()) {
    if (c.onEnemy && unit->isEnemy()) target = unit->getId();
  }

  scene.endAction(std::nullopt, Json{{"action", c.action},
                                     {"source", waiting->getId()},
                                     {"target", target},
                                     {"results", c.results}});
  rig.run(20000);
  ASSERT_GT(scene.turnState().playLog.size(), logged) << "the command is committed";
  const Json& entry = scene.turnState().playLog[logged][1];
  EXPECT_EQ(entry.value("action", ""), c.action);
  EXPECT_EQ(entry.value("target", 0), target);
  ASSERT_TRUE(entry.contains("results"));
  for (const auto& [field, value] : c.results.items()) {
    EXPECT_EQ(entry["results"][field], value) << field;
  }
  rig.unscripted.clear();
}

INSTANTIATE_TEST_SUITE_P(
    MissionSceneActions, CommandResults,
    ::testing::Values(
        ResultsCase{"Interaction", "interact", false, Json{{"interaction", C::SKILLS::PUSH}}},
        ResultsCase{"Minigame", "attack", true,
                    Json{{"isMiss", true}, {"remainTime", 700}, {"touchScore", 0},
                         {"touchResults", Json::object()}, {"skillComboUsed", Json::array()}}}),
    [](const ::testing::TestParamInfo<ResultsCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vostrel::testing
