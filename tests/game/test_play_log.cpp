// The play log of committed turns, the commit that starts the next turn, the idle hint and the
// focus command.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "battle/control/play_log.hpp"
#include "turn_loop_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::ActionInfo;
using battle::IdleHint;

// The action keeps the addresses of both units, so they must outlive it, and a null target is
// allowed. The fixed game results, 1200 for remainTime and 3 for touchScore, are what the tests
// look for in the log.
ActionInfo attack(Character& source, Character* target) {
  ActionInfo a;
  a.action = "attack";
  a.source = &source;
  a.target = target;
  battle::MinigameResults game;
  game.remainTime = 1200;
  game.touchScore = 3;
  // The assignment makes the results hold a MinigameResults, which is the kind that decides which
  // fields are logged.
  a.results = game;
  return a;
}

TEST(PlayLog, AnAttackIsLoggedWithItsMoveAndUnitIds) {
  UnitWorld world({"SE"});
  Character& hero = world.at(1, 1);
  Character& enemy = world.at(2, 1);
  platform::Json log = platform::Json::array();
  ActionInfo action = attack(hero, &enemy);
  // A hard stop on failure, because the checks below index into the entry this call should have
  // appended.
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
  // One logged form and the cell it must read back as; an empty move means that the form is
  // refused.
  struct Case {
    platform::Json logged;
    std::optional<BoardCell> move;
  };
  // The two oversized numbers are chosen to look valid once cut to 32 bits: 4294967297 is 2^32 + 1
  // and would become 1, and -4294967295 is 1 - 2^32 and would become 1 as well. A reader that
  // narrowed before checking would return the cells {1, 2} and {3, 1}. The other refused forms are
  // null, a list that is too short, a record without j and a number given as a string.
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
    // Both sides must agree on having a cell before either is dereferenced; after this check, read
    // being set means that c.move is set too.
    ASSERT_EQ(read.has_value(), c.move.has_value());
    if (read) {
      EXPECT_EQ(read->i, c.move->i);
      EXPECT_EQ(read->j, c.move->j);
    }
  }
  const BoardCell written{7, 1};
  // The writer and the reader are tied together here, so changing the logged form in one of them
  // alone fails even if the table above still passes.
  const std::optional<BoardCell> back = battle::readPlayLogMove(battle::playLogMove(written));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->i, 7);
  EXPECT_EQ(back->j, 1);
}

// A command's results read back as the action keeps them log as they were given.
TEST(PlayLog, AnActionsResultsReadBackLogUnchanged) {
  // One record goes from JSON to the action's typed results and back to JSON through
  // playLogAction. A field that is forgotten on either leg shows up as a difference.
  UnitWorld world({"SE"});
  const platform::Json minigame = {
      {"isMiss", false},
      {"isTimesUp", true},
      {"isExcellent", true},
      {"remainTime", 640},
      {"teamSync", 2},
      {"touchResults", {{"1", 20}, {"3", 5}}},
      {"touchScore", 25},
      {"skillComboUsed",
       platform::Json::array({{{"id", 7}, {"rank", 2}, {"streak", 1}, {"input", {{"i", 3}}},
                               {"name", "Slash"}},
                              {{"id", 9}}})}};
  // The two records cover both kinds of results, the minigame and the interaction.
  for (const platform::Json& results : {minigame, platform::Json{{"interaction", 3}}}) {
    SCOPED_TRACE(results.dump());
    ActionInfo action;
    action.action = "attack";
    action.source = &world.at(1, 1);
    action.results = battle::readPlayLogResults(results);
    // Whole objects are compared, so an added field fails as surely as a lost one. The second
    // skill combo holds nothing but an id, for instance, and must not come back with a rank or a
    // name filled in.
    EXPECT_EQ(battle::playLogAction(action).at("results"), results);
  }
}

TEST(PlayLog, ResultsReadBackAsTheKindTheirFieldsName) {
  const auto interact = battle::readPlayLogResults({{"interaction", 9}});
  ASSERT_TRUE(std::holds_alternative<battle::InteractResults>(interact));
  EXPECT_EQ(std::get<battle::InteractResults>(interact).interaction, 9);
  // A field of the wrong type keeps its default; an unknown boost kind is left out.
  const auto game = battle::readPlayLogResults(
      {{"isMiss", "yes"}, {"remainTime", 300}, {"touchResults", {{"x", 4}, {"2", 6}}}});
  ASSERT_TRUE(std::holds_alternative<battle::MinigameResults>(game));
  const auto& minigame = std::get<battle::MinigameResults>(game);
  EXPECT_FALSE(minigame.isMiss);
  EXPECT_EQ(minigame.remainTime, 300);
  // Touch results are keyed by strings in JSON and by int in the action: "2" becomes 2, while "x"
  // is no number and is dropped without losing its neighbour.
  EXPECT_EQ(minigame.touchResults, (std::map<int, int>{{2, 6}}));
  // Input that is no record at all, here null, a bool and an empty list, gives the empty
  // alternative instead of an error.
  for (const platform::Json& none : {platform::Json(), platform::Json(true), platform::Json::array()}) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(battle::readPlayLogResults(none))) << none;
  }
}

TEST(PlayLog, AnActionWithoutTargetLogsNone) {
  UnitWorld world({"S"});
  platform::Json log = platform::Json::array();
  ActionInfo skip;
  skip.action = "skip";
  skip.source = &world.at(1, 1);
  battle::appendPlayLog(log, std::nullopt, skip);
  ASSERT_EQ(log.size(), 1u);
  // A missing move is still logged, as null, so the action stays at index 1 of its entry whether
  // or not there was a move.
  EXPECT_TRUE(log[0][0].is_null());
  // The exact comparison also proves that the keys target and results are left out, not written as
  // null.
  EXPECT_EQ(log[0][1], platform::Json({{"action", "skip"}, {"source", 1}}));
}

// The action is changed after it was logged, and its target pointer is cleared. The entry must
// hold its own text and the unit's id, since anything read through the action later would show the
// changes.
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

// The same action object is committed twice. The repeat must not add an entry, yet it must call
// the continuation, or the battle would stand still after the error.
TEST(PlayLog, ASecondCommitLogsTheErrorAppendsNothingAndMovesOn) {
  TurnLoopScene scene({"SE"});
  ActionInfo action = attack(scene.world.at(1, 1), &scene.world.at(2, 1));
  int next = 0;
  battle::commitTurn(scene, BoardCell{1, 1}, action, [&] { ++next; });
  EXPECT_EQ(scene.state.playLog.size(), 1u);
  EXPECT_EQ(next, 1);
  // The capture starts after the first commit, so the one error counted below belongs to the
  // second.
  TurnLogCapture log;
  battle::commitTurn(scene, BoardCell{1, 1}, action, [&] { ++next; });
  EXPECT_EQ(scene.state.playLog.size(), 1u);
  EXPECT_EQ(log.count("ERROR probably action completed twice"), 1u);
  EXPECT_EQ(next, 2);  // the turn still moves on
  // The steps around the log run on both commits; only the append is skipped for the repeat.
  EXPECT_EQ(scene.count("hideBloodFilter"), 2u);
  EXPECT_EQ(scene.count("collectGarbage"), 2u);
}

TEST(PlayLog, IdleHintWigglesAfterSevenSecondsUntilStopped) {
  TurnLoopScene scene({"S"});
  IdleHint hint(scene);
  hint.restartZoomTimer();
  // One frame short of the full wait, so that the next single frame proves the exact moment.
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

// The first wait would have ended at 7000 ms. At 10000 ms in all, only 5000 have passed since the
// restart, so nothing may wiggle yet; the last 2000 complete the new wait of 7000.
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
  // No timer is left: the restart replaced the first one instead of adding to it, and the hint
  // does not arm itself again after wiggling.
  EXPECT_EQ(scene.timers.count(), 0u);
}

TEST(PlayLog, StoppingBeforeTheWaitEndsCancelsTheHint) {
  TurnLoopScene scene({"S"});
  {
    // The inner scope destroys the hint while the scene it works on is still alive, and its
    // destruction alone must cancel the wait.
    IdleHint hint(scene);
    hint.restartZoomTimer();
    scene.advance(1000);
  }  // the scene's exit
  scene.advance(10000);
  EXPECT_EQ(scene.count("wiggle"), 0u);
  // A wait that is cut short counts as something to stop, even though no wiggle had begun.
  EXPECT_EQ(scene.count("stop wiggle"), 1u);
}

TEST(PlayLog, PerformFocusOpensTheWaitingHerosFocusOnItself) {
  TurnLoopScene scene({"S"});
  battle::performFocus(scene);
  EXPECT_TRUE(scene.calls.empty());  // nobody waits for the player
  scene.waiting = &scene.world.at(1, 1);
  battle::performFocus(scene);
  // The hero, with id 1, is both the source and the target of the action that is opened.
  ASSERT_EQ(scene.calls, std::vector<std::string>{"performAction 1 on 1"});
  ActionInfo focus;
  focus.action = "focus";
  focus.source = scene.waiting;
  // The test makes the player's choice itself, handing back the cell and the finished action. The
  // grid must be updated before the action ends, which the ordered call list below checks.
  scene.focusChosen(BoardCell{1, 1}, focus);
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"performAction 1 on 1", "updateGrid",
                                                   "endAction 1 focus 1,1"}));
}

}  // namespace
}  // namespace vostrel::testing
