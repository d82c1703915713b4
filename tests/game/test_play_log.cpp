// The play log of committed turns, the commit that starts the next turn, the idle hint and the
// focus command.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "battle/control/play_log.hpp"
#include "turn_loop_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::ActionInfo;
using battle::IdleHint;

ActionInfo attack(Character& source, Character* target) {
  ActionInfo a;
  a.action = "attack";
  a.source = &source;
  a.target = target;
  battle::MinigameResults game;
  game.remainTime = 1200;
  game.touchScore = 3;
  a.results = game;
  return a;
}

TEST(PlayLog, AnAttackIsLoggedWithItsMoveAndUnitIds) {
  UnitWorld world({"SE"});
  Character& hero = world.at(1, 1);
  Character& enemy = world.at(2, 1);
  platform::Json log = platform::Json::array();
  ActionInfo action = attack(hero, &enemy);
  ASSERT_TRUE(battle::appendPlayLog(log, BoardCell{2, 3}, action));
  ASSERT_EQ(log.size(), 1u);
  const platform::Json& entry = log[0];
  EXPECT_EQ(entry[0], platform::Json::array({2, 3})) << "the move is the list [i, j]";
  EXPECT_EQ(entry[1].at("action"), "attack");
  EXPECT_EQ(entry[1].at("source"), hero.getId());
  EXPECT_EQ(entry[1].at("target"), enemy.getId());
  EXPECT_EQ(entry[1].at("results").at("remainTime"), 1200);
  // The caller's record holds the ids too, and is marked as logged.
  ASSERT_TRUE(action.logged);
  EXPECT_EQ(action.logged->source, hero.getId());
  EXPECT_EQ(action.logged->target, enemy.getId());
}

// Logs written before the move became a list hold it as {i, j}; both read back as the cell.
TEST(PlayLog, ALoggedMoveReadsBackInTheListAndTheOlderRecordForm) {
  struct Case {
    platform::Json logged;
    std::optional<BoardCell> move;
  };
  const std::vector<Case> cases = {
      {platform::Json::array({2, 3}), BoardCell{2, 3}},
      {{{"i", 4}, {"j", 5}}, BoardCell{4, 5}},
      {nullptr, std::nullopt},
      {platform::Json::array({2}), std::nullopt},
      {{{"i", 4}}, std::nullopt},
      {platform::Json::array({"2", 3}), std::nullopt},
      // A number no cell can have is refused, not wrapped round into one.
      {platform::Json::array({4294967297LL, 2}), std::nullopt},
      {{{"i", 3}, {"j", -4294967295LL}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged.dump());
    const std::optional<BoardCell> read = battle::readPlayLogMove(c.logged);
    ASSERT_EQ(read.has_value(), c.move.has_value());
    if (read) {
      EXPECT_EQ(read->i, c.move->i);
      EXPECT_EQ(read->j, c.move->j);
    }
  }
  const BoardCell written{7, 1};
  const std::optional<BoardCell> back = battle::readPlayLogMove(battle::playLogMove(written));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->i, 7);
  EXPECT_EQ(back->j, 1);
}

TEST(PlayLog, AnActionWithoutTargetLogsNone) {
  UnitWorld world({"S"});
  platform::Json log = platform::Json::array();
  ActionInfo skip;
  skip.action = "skip";
  skip.source = &world.at(1, 1);
  battle::appendPlayLog(log, std::nullopt, skip);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0][0].is_null());
  EXPECT_EQ(log[0][1], platform::Json({{"action", "skip"}, {"source", 1}}));
}

TEST(PlayLog, TheLogIsACopyTheActionCannotChangeLater) {
  UnitWorld world({"SE"});
  platform::Json log = platform::Json::array();
  ActionInfo action = attack(world.at(1, 1), &world.at(2, 1));
  battle::appendPlayLog(log, std::nullopt, action);
  action.action = "changed";
  action.target = nullptr;
  EXPECT_EQ(log[0][1].at("action"), "attack");
  EXPECT_EQ(log[0][1].at("target"), 2);
}

TEST(PlayLog, ASecondCommitLogsTheErrorAppendsNothingAndMovesOn) {
  TurnLoopScene scene({"SE"});
  ActionInfo action = attack(scene.world.at(1, 1), &scene.world.at(2, 1));
  int next = 0;
  battle::commitTurn(scene, BoardCell{1, 1}, action, [&] { ++next; });
  EXPECT_EQ(scene.state.playLog.size(), 1u);
  EXPECT_EQ(next, 1);
  TurnLogCapture log;
  battle::commitTurn(scene, BoardCell{1, 1}, action, [&] { ++next; });
  EXPECT_EQ(scene.state.playLog.size(), 1u);
  EXPECT_EQ(log.count("ERROR probably action completed twice"), 1u);
  EXPECT_EQ(next, 2);  // the turn still moves on
  EXPECT_EQ(scene.count("hideBloodFilter"), 2u);
  EXPECT_EQ(scene.count("collectGarbage"), 2u);
}

TEST(PlayLog, IdleHintWigglesAfterSevenSecondsUntilStopped) {
  TurnLoopScene scene({"S"});
  IdleHint hint(scene);
  hint.restartZoomTimer();
  scene.advance(IdleHint::kIdleMs - TurnLoopScene::kFrameMs);
  EXPECT_EQ(scene.count("wiggle"), 0u);
  scene.advance(TurnLoopScene::kFrameMs);
  EXPECT_EQ(scene.count("wiggle"), 1u);
  hint.stopZoomTimer();
  EXPECT_EQ(scene.count("stop wiggle"), 1u);
  EXPECT_FALSE(hint.pending());
  hint.stopZoomTimer();  // nothing pending: nothing to stop
  EXPECT_EQ(scene.count("stop wiggle"), 1u);
}

TEST(PlayLog, RestartingTheIdleHintStartsTheWaitAgain) {
  TurnLoopScene scene({"S"});
  IdleHint hint(scene);
  hint.restartZoomTimer();
  scene.advance(5000);
  hint.restartZoomTimer();  // the player touched something
  scene.advance(5000);
  EXPECT_EQ(scene.count("wiggle"), 0u);
  scene.advance(2000);
  EXPECT_EQ(scene.count("wiggle"), 1u);
  EXPECT_EQ(scene.timers.count(), 0u);
}

TEST(PlayLog, StoppingBeforeTheWaitEndsCancelsTheHint) {
  TurnLoopScene scene({"S"});
  {
    IdleHint hint(scene);
    hint.restartZoomTimer();
    scene.advance(1000);
  }  // the scene's exit
  scene.advance(10000);
  EXPECT_EQ(scene.count("wiggle"), 0u);
  EXPECT_EQ(scene.count("stop wiggle"), 1u);
}

TEST(PlayLog, PerformFocusOpensTheWaitingHerosFocusOnItself) {
  TurnLoopScene scene({"S"});
  battle::performFocus(scene);
  EXPECT_TRUE(scene.calls.empty());  // nobody waits for the player
  scene.waiting = &scene.world.at(1, 1);
  battle::performFocus(scene);
  ASSERT_EQ(scene.calls, std::vector<std::string>{"performAction 1 on 1"});
  ActionInfo focus;
  focus.action = "focus";
  focus.source = scene.waiting;
  scene.focusChosen(BoardCell{1, 1}, focus);
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"performAction 1 on 1", "updateGrid",
                                                   "endAction 1 focus 1,1"}));
}

}  // namespace
}  // namespace vostrel::testing
