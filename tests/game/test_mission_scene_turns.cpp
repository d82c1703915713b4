// The battle scene as the turn loop's host: a resumed mission's turn state, a hero's choice from
// a unit whose turn it is not, and a battle that stops with the scene's exit.
#include <gtest/gtest.h>

#include <string>

#include "battle_harness_fixture.hpp"
#include "core/defines_core.hpp"

namespace vostrel::testing {
namespace {

using MissionSceneTurns = BattleTest;
using platform::Json;

TEST_F(MissionSceneTurns, AResumedMissionKeepsItsTurnWaveGaugesAndLog) {
  const Json logged = Json::array({nullptr, {{"action", "skip"}, {"source", 1}}});
  // A battle saved after its start keeps its heroes among the placed tokens.
  rig.host.state["mission"]["tokens"]["placed"] = Json::array(
      {{{"id", 1}, {"charId", 10}, {"team", C::TEAM::HERO}, {"i", 1}, {"j", 2}},
       {{"id", 2}, {"charId", 20}, {"team", C::TEAM::HERO}, {"i", 1}, {"j", 3}},
       {{"charId", kMonsterId}, {"team", C::TEAM::ENEMY}, {"i", 7}, {"j", 3}}});
  rig.host.state["mission"]["turn"] = 5;
  rig.host.state["mission"]["wave"] = 2;
  // JSON keys are text, so the gauge of unit 1 is stored under "1"; the scene must turn it into
  // the number 1, by which it is read below.
  rig.host.state["mission"]["orderState"] = {{"step", 40}, {"characterState", {{"1", 700.0}}}};
  // The log is a list of turns and this turn is itself an array of two, so it is wrapped once
  // more. The scene must then hold one entry, not two.
  rig.host.state["mission"]["playLog"] = Json::array({logged});
  // The leader lies beside the mission in the state, not inside it, and has to reach the end
  // rules.
  rig.host.state["leader"] = {{"charId", 10}};
  battle::MissionScene& scene = rig.make();
  ASSERT_TRUE(scene.createScene());
  // A reference, so the checks after the battle has run see the live state and not the one at
  // creation.
  const battle::TurnState& state = scene.turnState();
  EXPECT_EQ(state.turn, 5);
  EXPECT_EQ(state.wave, 2);
  EXPECT_EQ(scene.wave(), 2) << "what the units see";
  EXPECT_EQ(state.orderState.step, 40);
  EXPECT_EQ(state.orderState.characterState.at(1), 700.0);
  EXPECT_EQ(state.endRules.leaderCharId, 10);
  ASSERT_EQ(state.playLog.size(), 1u);

  scene.enterScene();
  rig.runToFirstTurn();
  // Time for at least one turn to be committed, so that both the log and the step count can grow
  // past the saved values.
  rig.run(3000);
  ASSERT_GT(state.playLog.size(), 1u);
  EXPECT_EQ(state.playLog[0], logged) << "new turns are appended after the file's";
  EXPECT_GT(state.orderState.step, 40) << "the gauges go on from the file's";
}

TEST_F(MissionSceneTurns, AChoiceFromAUnitWhoseTurnItIsNotIsIgnored) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  const std::size_t logged = scene.turnState().playLog.size();
  battle::ActionInfo action;
  // The action names the same unit as its source, so the two agree and only the turn's owner
  // speaks against the choice.
  action.action = "attack";
  action.source = scene.getCharacter(1);
  scene.endAction(*scene.getCharacter(1), std::nullopt, action);
  EXPECT_EQ(scene.turnState().playLog.size(), logged) << "nothing is committed";
  ASSERT_EQ(rig.warnings.size(), 1u);
  EXPECT_NE(rig.warnings[0].find("endAction"), std::string::npos);
  // The warning was expected and has been checked, so it is not left in the rig's list.
  rig.warnings.clear();
}

TEST_F(MissionSceneTurns, TheExitStopsTheTurnsAndTheIdleHint) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  rig.run(1500);
  scene.restartZoomTimer();
  // Guards against an empty test: unless the battle has already ended, something must be pending
  // for the exit to stop.
  ASSERT_TRUE(scene.turnLoop().ended() || !rig.idle());
  scene.exitScene();
  // Taken after the exit, so whatever the exit itself records is allowed; only later growth fails.
  const std::size_t logged = scene.turnState().playLog.size();
  const std::size_t steps = scene.steps().size();
  rig.settle();
  EXPECT_TRUE(rig.idle()) << "no turn, timer or idle hint is left";
  EXPECT_EQ(scene.turnState().playLog.size(), logged);
  EXPECT_EQ(scene.steps().size(), steps);
  // front() is evaluated only when the expectation fails, that is, when there is a warning to
  // print.
  EXPECT_TRUE(rig.warnings.empty()) << rig.warnings.front();
}

}  // namespace
}  // namespace vostrel::testing
