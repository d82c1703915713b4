// The battle run headless: the committed-record path, the HUD's boost bar and help line, the
// answers given without a player, the watchdog, and a completion called twice.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/control/boost_bar.hpp"
#include "battle/control/help_line.hpp"
#include "battle/control/watchdog.hpp"
#include "battle_harness_fixture.hpp"
#include "core/defines_core.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using BattleHarness = BattleTest;
using battle::DecisionKind;

// Leaves the battle in mid-play, not at its end, so leaving has to stop whatever the turns still
// had running.
TEST_F(BattleHarness, AFakeHostsMissionRunsToTheFirstTurnAndExitsWithNothingLeft) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  ASSERT_TRUE(rig.stepTaken("updateTurn first"));
  rig.run(2000);  // well into the battle's turns
  scene.exitScene();
  // Leaving may take several steps. The checks for an idle rig and a timer count of zero hold only
  // once these have run out.
  rig.settle();
  EXPECT_TRUE(rig.idle());
  EXPECT_EQ(rig.timers.count(), 0u);
  // The message is built only when the check fails, so front() is not reached on an empty list.
  EXPECT_TRUE(rig.warnings.empty()) << rig.warnings.front();
}

TEST_F(BattleHarness, ACommittedRecordShowsItsBannerAndPlaysNoTurn) {
  struct Case {
    platform::Json rewards;
    const char* banner;
  };
  // The last row sets the precedence: a record with both failure and isPerfect gets
  // phaseBannerFailed, so failure is tested ahead of perfect. A record with neither flag falls to
  // phaseBannerComplete.
  const std::vector<Case> cases{
      {{{"isPerfect", true}, {"cash", 100}}, "phaseBannerPerfect"},
      {{{"cash", 100}}, "phaseBannerComplete"},
      {{{"failure", true}, {"cash", 0}}, "phaseBannerFailed"},
      {{{"failure", true}, {"isPerfect", true}}, "phaseBannerFailed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner);
    // Each case gets a rig of its own instead of the fixture's, because steps and presenter calls
    // pile up in a rig and the checks below that something did not happen would see the earlier
    // cases.
    BattleRig run;
    run.host.rewards = c.rewards;
    run.host.booksEndings = false;  // the start's own steps, up to the hand-over
    battle::MissionScene& scene = run.createAndEnter();
    EXPECT_TRUE(scene.hasCommittedRewards());
    run.settle();
    EXPECT_TRUE(inOrder(scene.steps(), {"ready", std::string("banner ") + c.banner, "gotoRewards"}))
        << ::testing::PrintToString(scene.steps());
    // Compares the whole list, so a second banner fails here as well as a wrong one.
    EXPECT_EQ(run.presenter.callsOf("phaseBanner"),
              std::vector<std::string>{std::string("phaseBanner ") + c.banner});
    EXPECT_FALSE(run.stepTaken("updateTurn first"));
    EXPECT_FALSE(run.stepTaken("missionInfo"));
    EXPECT_FALSE(run.stepTaken("showShield")) << "grid and pinch stay as they were";
    EXPECT_TRUE(run.presenter.callsOf("pinch").empty());
    // One shield call and no more: the shield starts catching and no further shield call follows,
    // even after the rig has settled.
    EXPECT_EQ(run.presenter.callsOf("shield"), std::vector<std::string>{"shield catching"});
    EXPECT_TRUE(inOrder(run.presenter.calls, {"cover removed", "tvEffect on"}));
    EXPECT_TRUE(run.errors.empty());
  }
}

// Completes the mission card twice, as a faulty display might.
class TwiceCalledCard : public battle::NullBattlePresenter {
 public:
  // Both calls come before missionInfo returns, so the second arrives while the scene may still be
  // inside the step that opened the card. Everything else the scene asks is left to the null
  // presenter.
  void missionInfo(const platform::Json&, Completion closed) override {
    closed();
    closed();
  }
};

TEST_F(BattleHarness, ACompletionCalledTwiceIsReportedOnceAndTheFlowGoesOnOnce) {
  TwiceCalledCard card;
  // The scene is built by hand so that this card stands in for the rig's presenter. The card is
  // declared first and so outlives the scene that uses it.
  auto scene = battle::MissionScene::create(rig.uses(card));
  ASSERT_TRUE(scene->createScene());
  scene->enterScene();
  rig.settle();
  // The second call must leave exactly one report: none would mean it was swallowed, two that the
  // first was refused as well.
  EXPECT_EQ(rig.errors.size(), 1u);
  rig.errors.clear();
  // A completion let through twice would show here as a second story or a second first turn, since
  // both follow the card.
  EXPECT_EQ(countOf(scene->steps(), "playStory start"), 1);
  EXPECT_EQ(countOf(scene->steps(), "updateTurn first"), 1);
}

TEST_F(BattleHarness, TheBoostBarShowsAHerosTotalsGreysOthersAndEmptiesWithNone) {
  struct Case {
    const char* name;
    std::optional<battle::BoostReading> unit;
    std::vector<std::string> lines;
  };
  // White or grey and blank or number are separate choices. With no unit the counters are white
  // and blank. An enemy's are grey and blank, even though its reading holds 3 for boost 1. A
  // hero's kinds that are missing from the totals read '0', as boost 2 does here, and not blank.
  const std::vector<Case> cases{
      {"none", std::nullopt,
       {"boost 1 '' white", "boost 2 '' white", "boost 3 '' white", "boost 4 '' white"}},
      {"enemy", battle::BoostReading{.hero = false, .totals = {{1, 3}}},
       {"boost 1 '' grey", "boost 2 '' grey", "boost 3 '' grey", "boost 4 '' grey"}},
      {"hero", battle::BoostReading{.hero = true, .totals = {{1, 2}, {3, 1}, {4, 5}}},
       {"boost 1 '2' white", "boost 2 '0' white", "boost 3 '1' white", "boost 4 '5' white"}},
  };
  for (const Case& c : cases) {
    // The presenter is shared by the cases and the whole call list is compared, so it has to start
    // empty each time.
    rig.presenter.calls.clear();
    battle::BoostBar bar(rig.presenter);
    bar.update(c.unit);
    EXPECT_EQ(rig.presenter.calls, c.lines) << c.name;
  }
}

TEST_F(BattleHarness, APoppedBoostSwellsShowsTheNewTotalAndSettles) {
  battle::BoostBar bar(rig.presenter);
  int calls = 0;
  // The reading already holds the new total, 4 for boost 2. The counter grows to 1.5, changes its
  // text while large, then shrinks back to 1, so the old number is never redrawn.
  bar.pop(battle::BoostReading{.hero = true, .totals = {{2, 4}}}, 2, [&] { ++calls; });
  rig.settle();
  // The completion is counted after the rig has settled, so it must have run once by the end of
  // the whole animation.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(inOrder(rig.presenter.calls,
                      {"scaleBoost 2 1.5 100", "boost 2 '4' white", "scaleBoost 2 1 500"}));
}

TEST_F(BattleHarness, TheHelpLineTakesTheFirstNamedAbilityInOrder) {
  const platform::Json move{{"name", "Dash"}, {"description", "moves far"}};
  const platform::Json reactive{{"name", "Guard"}, {"description", "blocks"}};
  const platform::Json innate{{"name", "Human"}, {"description", "a person"}};
  const platform::Json focus{{"name", "Aim"}, {"description", "steadies"}};
  const platform::Json assist{{"name", "Help"}, {"description", "lends a hand"}};
  // An empty name counts as no ability at all: the search passes over it, and its description is
  // not shown.
  const platform::Json unnamed{{"name", ""}, {"description", "hidden"}};
  struct Case {
    const char* name;
    battle::HelpAbilities unit;
    std::optional<std::string> shown;
  };
  // A hero is searched in the order move, reactive, innate, focus, assist; an enemy only in focus
  // and assist. So the same five abilities give "Dash" for a hero and "Aim" for an enemy. An
  // absent ability and an unnamed one are skipped alike, and if none is left the result is empty.
  const std::vector<Case> cases{
      {"hero, all", {true, move, reactive, innate, focus, assist}, "Dash"},
      {"hero, unnamed move", {true, unnamed, reactive, innate, focus, assist}, "Guard"},
      {"hero, only focus", {true, std::nullopt, std::nullopt, unnamed, focus, assist}, "Aim"},
      {"enemy skips hero abilities", {false, move, reactive, innate, focus, assist}, "Aim"},
      {"enemy, assist", {false, move, std::nullopt, std::nullopt, unnamed, assist}, "Help"},
      {"nothing named", {true, unnamed, unnamed, unnamed, unnamed, unnamed}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto ability = battle::helpAbility(c.unit);
    if (!c.shown) {
      EXPECT_FALSE(ability) << c.name;
      continue;
    }
    // Must be an ASSERT, since the next check dereferences the result.
    ASSERT_TRUE(ability) << c.name;
    EXPECT_EQ((*ability)["name"], *c.shown) << c.name;
  }
  EXPECT_EQ(battle::helpText(move), "* Dash, moves far");
}

TEST_F(BattleHarness, TheHelpLineFadesTheOldLineOnlyOnce) {
  battle::HelpLine line(rig.presenter);
  const platform::Json focus{{"name", "Aim"}, {"description", "steadies"}};
  line.update(battle::HelpAbilities{.focus = focus});
  // The same ability arrives by another slot. The text is equal, yet the old line is faded out and
  // the new one drawn: the line does not compare texts.
  line.update(battle::HelpAbilities{.assist = focus});
  line.update(std::nullopt);
  line.update(std::nullopt);
  // A unit with nothing to show counts the same as no unit. As the line is already gone after the
  // first empty update, neither this nor the one before adds a second helpLineOut.
  line.update(battle::HelpAbilities{});
  EXPECT_EQ(rig.presenter.calls,
            (std::vector<std::string>{"helpLine * Aim, steadies", "helpLineOut",
                                      "helpLine * Aim, steadies", "helpLineOut"}));
  EXPECT_FALSE(line.shown());
}

TEST_F(BattleHarness, ScriptedAnswersComeInOrderAndAnUnscriptedQuestionIsReported) {
  std::vector<std::string> reports;
  battle::ScriptedDecisions script([&](const std::string& line) { reports.push_back(line); });
  script.add(DecisionKind::Confirm, true);
  script.add(DecisionKind::Select, 2);
  // The scripted value is handed whole to the callback, so it must have the shape the asker reads;
  // here blockRatio is read back.
  script.add(DecisionKind::CounterGame, {{"blockRatio", "critical"}, {"counterRatio", 0}});
  std::vector<std::string> heard;
  script.confirm("Retire?", [&](bool yes) { heard.push_back(yes ? "yes" : "no"); });
  script.select("Pick", {"a", "b", "c"}, [&](int n) { heard.push_back(std::to_string(n)); });
  script.counterGame({{"attackK", 100}},
                     [&](const platform::Json& r) { heard.push_back(r["blockRatio"]); });
  // Nothing is run between asking and this check: scripted answers reach their callbacks within
  // the call itself.
  EXPECT_EQ(heard, (std::vector<std::string>{"yes", "2", "critical"}));
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(script.pending());

  int alerts = 0;
  // With the script used up, the question is reported and its callback left uncalled. It then
  // stays pending, which is how the watchdog can tell a battle waiting for an answer from a
  // stalled one.
  script.alert("Out of script", [&] { ++alerts; });
  EXPECT_EQ(alerts, 0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("alert Out of script"), std::string::npos);
  EXPECT_TRUE(script.pending());

  // An answer of the wrong kind is not used up: the confirm is reported as the second unanswered
  // question, and the roulette answer is still the one left.
  script.add(DecisionKind::Roulette, 3);
  script.confirm("Wrong kind", [&](bool) { ++alerts; });
  EXPECT_EQ(reports.size(), 2u) << "the script's next answer is for another question";
  EXPECT_EQ(script.left(), 1u);
}

TEST_F(BattleHarness, AutoAnswersRepeatForASeedAndEachKindDrawsAlone) {
  auto draw = [](battle::AutoDecisions& d, bool confirmsFirst) {
    if (confirmsFirst) {
      // Five confirms drawn ahead of the selects. If the kinds shared one stream, these would
      // shift it, and the picks would no longer match those of the run without them.
      for (int n = 0; n < 5; ++n) d.confirm("", [](bool) {});
    }
    std::vector<int> picks;
    for (int n = 0; n < 8; ++n) d.select("", {"a", "b", "c", "d"}, [&](int k) { picks.push_back(k); });
    return picks;
  };
  battle::AutoDecisions one(7);
  battle::AutoDecisions two(7);
  battle::AutoDecisions other(8);
  const auto picks = draw(one, false);
  EXPECT_EQ(draw(two, true), picks) << "confirms draw from a stream of their own";
  // Depends on seeds 7 and 8 giving different sequences. Eight picks out of four leave 65536
  // possible lists, so a chance match is unlikely, though a change of generator could bring one.
  EXPECT_NE(draw(other, false), picks);
  for (int k : picks) {
    // Picks count from 1, so four options give 1 to 4, and 0 is not a valid answer.
    EXPECT_GE(k, 1);
    EXPECT_LE(k, 4);
  }
  // Zero lies outside the accepted range, so the check also fails if the callback is never run.
  int roulette = 0;
  one.boostRoulette([&](int kind) { roulette = kind; });
  EXPECT_GE(roulette, 1);
  EXPECT_LE(roulette, 7);
  platform::Json command;
  // An empty list of commands still gets an answer, the action "none", so the asker is not left
  // waiting.
  one.chooseCommand(platform::Json::array(), [&](const platform::Json& c) { command = c; });
  EXPECT_EQ(command["action"], "none");
}

TEST_F(BattleHarness, TheWatchdogNamesTheLastStepOfAStalledTurn) {
  struct Case {
    battle::BattleProgress progress;
    bool stalled;
  };
  // A stall needs all three at once: an empty queue, no decision pending and a mission not yet
  // ended. Each later row breaks just one of them.
  const std::vector<Case> cases{
      {{.queueEmpty = true, .lastStep = "updateTurn first"}, true},
      {{.queueEmpty = false, .lastStep = "a"}, false},
      {{.queueEmpty = true, .decisionPending = true, .lastStep = "b"}, false},
      {{.queueEmpty = true, .missionEnded = true, .lastStep = "c"}, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> reports;
    battle::Watchdog dog([&](const std::string& line) { reports.push_back(line); });
    EXPECT_EQ(dog.check(c.progress), c.stalled) << c.progress.lastStep;
    // The second check of the same stall still returns true but adds no report: the result tells
    // the state, the report only its beginning.
    EXPECT_EQ(dog.check(c.progress), c.stalled);
    EXPECT_EQ(reports.size(), c.stalled ? 1u : 0u) << "once per stall";
    if (c.stalled) {
      EXPECT_EQ(reports[0], "stalled turn after updateTurn first");
    }
  }
}

// The turns follow one another on their own, so a battle under way is no stall; one whose
// scene was given no unit services has no turn to play, and that the watchdog reports.
TEST_F(BattleHarness, ABattleUnderWayIsNoStallOneWithoutUnitsIs) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  std::vector<std::string> reports;
  battle::Watchdog dog([&](const std::string& line) { reports.push_back(line); });
  // Twenty checks 500 apart cover 10000 on the rig's clock, so the battle is sampled at many
  // different points of its turns.
  for (int check = 0; check < 20; ++check) {
    rig.run(500);
    // The scene does not know whether the rig's queue is empty or a question is open, so both are
    // passed in.
    EXPECT_FALSE(dog.check(scene.progress(rig.idle(), rig.decisions.pending())));
  }
  EXPECT_TRUE(reports.empty()) << reports.front();
  EXPECT_GT(scene.turnState().playLog.size(), 3u) << "turns were committed meanwhile";
  // The first battle is taken down before the next begins, because both run on the same rig and
  // its idle state would otherwise speak for the two together.
  scene.exitScene();
  rig.settle();

  battle::MissionSceneUses noUnits = rig.uses(rig.presenter);
  noUnits.units.reset();
  auto bare = battle::MissionScene::create(noUnits);
  ASSERT_TRUE(bare->createScene());
  bare->enterScene();
  rig.settle();
  // The same watchdog goes on from the first battle. It has reported nothing so far, so the single
  // line expected next can only come from this scene.
  EXPECT_TRUE(dog.check(bare->progress(rig.idle(), rig.decisions.pending())));
  EXPECT_EQ(reports, std::vector<std::string>{"stalled turn after updateTurn: no units"});
  rig.host.current.reset();
}

TEST_F(BattleHarness, UpdateBoostsWithNoUnitEmptiesTheCounters) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  // Drops what entering the battle drew, so that the exact list below holds only the calls made
  // from here on.
  rig.presenter.calls.clear();
  // A null unit is allowed and gives blank white counters, whereas offBoosts gives blank grey
  // ones. The order of the eight calls shows which four came from which.
  scene.updateBoosts(nullptr);
  scene.offBoosts();
  EXPECT_EQ(rig.presenter.calls,
            (std::vector<std::string>{"boost 1 '' white", "boost 2 '' white", "boost 3 '' white",
                                      "boost 4 '' white", "boost 1 '' grey", "boost 2 '' grey",
                                      "boost 3 '' grey", "boost 4 '' grey"}));
}

}  // namespace
}  // namespace vostrel::testing

namespace vostrel::testing {
namespace {

TEST_F(BattleHarness, UpdateBoostsReadsTheHeroInFocusAndGreysAnEnemy) {
  UnitWorld world({"S..E"});
  // The team's boosts are a plain list with repeats, and a counter shows how often its kind
  // occurs. Two ATTACK and one SPEED give '2' on counter 1 and '1' on counter 4, with '0' on the
  // two between.
  world.mission.missionBoosts[C::TEAM::HERO] = {C::BOOSTS::KINDS::ATTACK,
                                                C::BOOSTS::KINDS::ATTACK,
                                                C::BOOSTS::KINDS::SPEED};
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  rig.presenter.calls.clear();
  // Cells count from 1: in "S..E" the hero stands at column 1 and the enemy at column 4. The units
  // belong to this world and not to the rig's battle, so the totals follow the unit passed in.
  scene.updateBoosts(&world.at(1, 1));
  EXPECT_EQ(rig.presenter.calls,
            (std::vector<std::string>{"boost 1 '2' white", "boost 2 '0' white", "boost 3 '0' white",
                                      "boost 4 '1' white"}));
  rig.presenter.calls.clear();
  scene.updateBoosts(&world.at(4, 1));
  EXPECT_EQ(rig.presenter.calls,
            (std::vector<std::string>{"boost 1 '' grey", "boost 2 '' grey", "boost 3 '' grey",
                                      "boost 4 '' grey"}));
}

}  // namespace
}  // namespace vostrel::testing
