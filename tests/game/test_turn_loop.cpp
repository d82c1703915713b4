// The turn loop over a fake scene with real units: wave turns (object damage, expiry, the next
// wave, its story hooks), proxy and unit turns, the skip-only turns, the end rules checked
// twice per turn, and a battle stepped to its end.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/control/turn_loop.hpp"
#include "battle/control/watchdog.hpp"
#include "turn_loop_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::ActionInfo;
using battle::kWaveTokenId;
using battle::MissionOutcome;
using battle::TurnLoop;
using Json = platform::Json;
namespace M = C::MISSION;

constexpr int kAtOnce = 1500 - 10;  // the gauge that acts in the next step at speed 10
// The wave token climbs by 90 a step, so a gauge of 1410 reaches the threshold of 1500 in step 1
// and drops back to 0. Its next turn comes 17 steps later (17 x 90 = 1530), while a unit starting
// from 0 at speed 10 needs 150 steps. Two wave turns can therefore follow each other with no unit
// turn between them.
constexpr int kWaveNext = 1500 - 90;
constexpr int kProxyId = 50;

// Where `call` first comes in the scene's calls; calls.size() when it never does.
std::size_t indexOf(const TurnLoopScene& scene, const std::string& call) {
  // The distance from begin() is the call's position. For a call that is absent, find() gives
  // end(), so the result is one past the last valid index and must not be used to read `calls`.
  return static_cast<std::size_t>(
      std::find(scene.calls.begin(), scene.calls.end(), call) - scene.calls.begin());
}

// Keys in `extra` are merged last, so they add to the basic spec or replace a key of the same
// name. The tests use this for `weather`, `isBoss` and `waves`.
Json enemyAt(int i, int j, Json extra = Json::object()) {
  Json spec = {{"charId", kMonsterId}, {"team", C::TEAM::ENEMY}, {"i", i}, {"j", j}};
  spec.update(extra);
  return spec;
}

// Ends the loop once `turns` turns have been committed.
void stopAfter(TurnLoopScene& scene, TurnLoop& loop, int turns) {
  // The count passed in covers wave and proxy turns as well as unit turns, so it can run ahead of
  // `state.turn`. The hook holds the loop by reference, which means the loop has to be alive for
  // as long as the scene may commit.
  scene.onCommit = [&loop, turns](int n) {
    if (n == turns) loop.completeMission();
  };
}

// One wave turn is played and its calls are compared by position: the wave's story, the old
// summon's removal, the newcomer's arrival, the zoom on it, then the postWave story.
TEST(TurnLoop, WaveTurnRemovesAOneWaveSummonBeforeTheNewWaveArrives) {
  TurnLoopScene scene({"SF.."});
  scene.addWaveToken();
  Character& summon = scene.world.at(2, 1);
  summon.state().spec.rest["waves"] = 1;
  // Entry 0 belongs to wave 1, which is already running when the battle starts, so it is left
  // empty. The first wave turn raises the wave to 2 and brings entry 1.
  scene.state.waves = Json::array({Json::array(), Json::array({enemyAt(3, 1)})});
  scene.state.orderState.characterState = {{kWaveTokenId, kWaveNext}, {1, 0}, {2, 0}};
  TurnLoop loop(scene);
  stopAfter(scene, loop, 1);
  loop.updateTurn(true);
  scene.run(loop);

  EXPECT_EQ(scene.state.wave, 2);
  const std::size_t removed = indexOf(scene, "removeToken 2");
  const std::size_t added = indexOf(scene, "addToken 4 at 3,1");
  // An absent call has the index calls.size(), which is greater than that of any call found.
  // Without these two checks, "removed before added" would also hold if the new token had not been
  // added at all.
  ASSERT_LT(removed, scene.calls.size());
  ASSERT_LT(added, scene.calls.size());
  EXPECT_LT(removed, added);
  EXPECT_LT(indexOf(scene, "story wave 2"), removed);
  EXPECT_LT(added, indexOf(scene, "zoomIn 4"));
  EXPECT_LT(indexOf(scene, "zoomIn 4"), indexOf(scene, "story postWave 2"));
  // The wave turn is logged with no move and the action "noop" of the wave token.
  ASSERT_EQ(scene.state.playLog.size(), 1u);
  EXPECT_EQ(scene.state.playLog[0],
            Json::array({nullptr, {{"action", "noop"}, {"source", kWaveTokenId}}}));
  EXPECT_EQ(scene.state.turn, 0);  // wave turns are not unit turns
}

// The mission lists two waves but the banner says 2/4: the total comes from the survival
// objective's 4, not from the length of `waves`.
TEST(TurnLoop, TheNextWaveBannerCarriesTheWaveLabel) {
  TurnLoopScene scene({"S"});
  scene.addWaveToken();
  scene.state.waves = Json::array({Json::array(), Json::array()});
  scene.state.endRules.objectives = {objective(M::SURVIVAL, 4)};
  scene.state.orderState.characterState = {{kWaveTokenId, kWaveNext}, {1, 0}};
  TurnLoop loop(scene);
  stopAfter(scene, loop, 1);
  loop.updateTurn(true);
  scene.run(loop);
  EXPECT_EQ(scene.count("banner phaseBannerNextWave 'Wave: 2/4 [MAX]'"), 1u);
}

// The wave turn waits one pause before each token and one more at the end, which gives (tokens +
// 1) pauses. With two tokens that is three, and it stays three when both fail their weather, since
// a token that is not shown still takes up its pause.
TEST(TurnLoop, WaveTokensPauseBeforeEachAndThoseFailingTheirWeatherAreNotZoomed) {
  struct Case {
    const char* name;
    int tokens;
    bool weatherMatches;
    std::size_t zooms;
  };
  const Case cases[] = {{"no tokens", 0, true, 0},
                        {"two tokens failing their weather", 2, false, 0},
                        {"two tokens arriving", 2, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurnLoopScene scene({"S...."});
    scene.addWaveToken();
    scene.weatherMatches = c.weatherMatches;
    Json wave2 = Json::array();
    for (int n = 0; n < c.tokens; ++n) {
      wave2.push_back(enemyAt(3 + n, 1, {{"weather", {{"weather", C::ENVIRONMENT::RAIN}}}}));
    }
    scene.state.waves = Json::array({Json::array(), wave2});
    scene.state.orderState.characterState = {{kWaveTokenId, kWaveNext}, {1, 0}};
    TurnLoop loop(scene);
    double committedAt = -1;
    // The time is read at the commit itself, as the scene's clock may run on afterwards. Ending
    // the loop here keeps a later turn from overwriting it.
    scene.onCommit = [&](int) {
      committedAt = scene.timers.now();
      loop.completeMission();
    };
    loop.updateTurn(true);
    scene.run(loop);
    EXPECT_EQ(committedAt, (c.tokens + 1) * TurnLoop::kSpawnPauseMs);
    // The calls carry the token's id ("zoomIn 3"), so they are counted by prefix; scene.count
    // compares with one given text.
    const auto zooms = std::count_if(scene.calls.begin(), scene.calls.end(),
                                     [](const std::string& s) { return s.starts_with("zoomIn"); });
    EXPECT_EQ(static_cast<std::size_t>(zooms), c.zooms);
  }
}

// The boss presentation takes the place of the usual zoom and does not come on top of it, hence
// one renderBoss and no zoomIn for the same id.
TEST(TurnLoop, ABossArrivesWithItsPresentation) {
  TurnLoopScene scene({"S.."});
  scene.addWaveToken();
  scene.state.waves = Json::array({Json::array(), Json::array({enemyAt(3, 1, {{"isBoss", true}})})});
  scene.state.orderState.characterState = {{kWaveTokenId, kWaveNext}, {1, 0}};
  TurnLoop loop(scene);
  stopAfter(scene, loop, 1);
  loop.updateTurn(true);
  scene.run(loop);
  EXPECT_EQ(scene.count("renderBoss 3"), 1u);
  EXPECT_EQ(scene.count("zoomIn 3"), 0u);
}

// Two wave turns are played in a row, taking the wave from 1 to 3. The story bit must show once
// over both, while the wave and postWave hooks run once for each wave number, even when nothing is
// spawned.
TEST(TurnLoop, TheWavesStoryBitIsShownInTheFirstWaveTurnOnly) {
  TurnLoopScene scene({"S"});
  scene.addWaveToken();
  // No listed waves after the first and no cycle: later wave turns spawn nothing but run on.
  scene.state.waves = Json::array({Json::array()});
  scene.state.orderState.characterState = {{kWaveTokenId, kWaveNext}, {1, 0}};
  TurnLoop loop(scene);
  stopAfter(scene, loop, 2);
  loop.updateTurn(true);
  scene.run(loop);
  EXPECT_EQ(scene.state.wave, 3);
  EXPECT_EQ(scene.count("storyBit 10 waves:10"), 1u);
  for (const char* hook : {"story wave 2", "story postWave 2", "story wave 3", "story postWave 3"}) {
    EXPECT_EQ(scene.count(hook), 1u) << hook;
  }
  EXPECT_EQ(scene.count("addToken none"), 0u);
}

// A neutral object has no turns of its own, so the trap under it does its damage in the wave turn.
TEST(TurnLoop, ObjectsTakeTheirBoardDamageOncePerWaveTurn) {
  TurnLoopScene scene({"Sn"});
  scene.addWaveToken();
  Character& object = scene.world.at(2, 1);
  BoardEffectSpec trap;
  trap.effectsKind = C::BOARD_EFFECTS::KINDS::TRAP;
  trap.subKind = std::string(C::DAMAGE::KINDS::ACID);
  trap.damage = 40;
  trap.trapId = 412;
  scene.world.mission.lay(trap, 2, 1);
  scene.state.orderState.characterState = {{kWaveTokenId, kWaveNext}, {1, 0}};
  TurnLoop loop(scene);
  TurnLogCapture log;
  std::vector<std::size_t> hits;  // the trap's damage resolved, after each wave turn
  std::vector<double> wounds;
  // The log count is cumulative, so {1, 2} after two commits means exactly one hit in each wave
  // turn. A trap resolved twice in a turn would give {2, 4}. The wounds are read at the same
  // moments to show that the hit also reached the object's health.
  scene.onCommit = [&](int n) {
    hits.push_back(log.count("Damage\tbase\t40"));
    wounds.push_back(object.getDamage());
    if (n == 2) loop.completeMission();
  };
  loop.updateTurn(true);
  scene.run(loop);
  EXPECT_EQ(hits, (std::vector<std::size_t>{1, 2}));
  ASSERT_EQ(wounds.size(), 2u);
  EXPECT_GT(wounds[0], 0);
  EXPECT_GT(wounds[1], wounds[0]);
  EXPECT_EQ(scene.count("updateToken 2"), 2u);
}

// The count of 2 falls to 1 in the first wave turn (wave 2) and to 0 in the second (wave 3), where
// the effect is removed after that wave's story hook. Both effects share a cell, so the removal
// has to go by id and not by position.
TEST(TurnLoop, TimedBoardEffectsCountDownAndGoAtZero) {
  TurnLoopScene scene({"S"});
  scene.addWaveToken();
  BoardEffectSpec fire;
  fire.effectsKind = C::BOARD_EFFECTS::KINDS::FIRE;
  battle::BoardEffect& lasting = scene.world.mission.lay(fire, 1, 1);
  lasting.waves = 2;
  scene.world.mission.lay(fire, 1, 1);  // no count: stays
  scene.state.orderState.characterState = {{kWaveTokenId, kWaveNext}, {1, 0}};
  TurnLoop loop(scene);
  stopAfter(scene, loop, 2);
  loop.updateTurn(true);
  scene.run(loop);
  EXPECT_EQ(scene.count("removeBoardEffect 1"), 1u);
  EXPECT_LT(indexOf(scene, "story wave 3"), indexOf(scene, "removeBoardEffect 1"));
  ASSERT_EQ(scene.world.mission.effects.size(), 1u);
  EXPECT_EQ(scene.world.mission.effects.front()->id, 2);
}

// Past the end of `waves`, the wave number picks the `cycle` entry, counted from wave 1 and
// wrapped: with two entries, wave 2 takes entry 1, wave 3 entry 0 and wave 4 entry 1 again.
TEST(TurnLoop, CycleBringsTheWavesTheMissionDoesNotList) {
  TurnLoopScene scene({"S...."});
  scene.addWaveToken();
  scene.state.waves = Json::array({Json::array()});
  // With `waves` at 1, each summon leaves in the wave turn after its own. Cell (4, 1), filled in
  // wave 2, is empty again when wave 4 needs it.
  scene.state.cycle = Json::array({Json::array({enemyAt(3, 1, {{"waves", 1}})}),
                                   Json::array({enemyAt(4, 1, {{"waves", 1}})})});
  scene.state.orderState.characterState = {{kWaveTokenId, kWaveNext}, {1, 0}};
  TurnLoop loop(scene);
  std::vector<std::string> cells;
  scene.onCommit = [&](int) {
    // The stop goes by the wave number reached, so it does not depend on how many turns were
    // committed on the way.
    if (scene.state.wave == 4) loop.completeMission();
  };
  loop.updateTurn(true);
  scene.run(loop);
  for (const std::string& call : scene.calls) {
    // "addToken 4 at 3,1" is cut to "3,1": the id differs from wave to wave, and the cell is what
    // tells the cycle entries apart.
    if (call.starts_with("addToken")) cells.push_back(call.substr(call.find(" at ") + 4));
  }
  EXPECT_EQ(cells, (std::vector<std::string>{"4,1", "3,1", "4,1"}));  // waves 2, 3, 4
}

// Only unit 1 is close to acting; the enemy and the wave token start from 0.
TEST(TurnLoop, AUnitTurnRunsBetweenItsStoryHooks) {
  TurnLoopScene scene({"SE"});
  scene.addWaveToken();
  scene.state.orderState.characterState = {{kWaveTokenId, 0}, {1, kAtOnce}, {2, 0}};
  TurnLoop loop(scene);
  stopAfter(scene, loop, 1);
  loop.updateTurn(true);
  scene.run(loop);
  EXPECT_EQ(scene.state.turn, 1);
  // The whole list is compared, so an extra, missing or misplaced call fails the test. No
  // showOrderList stands in it because updateTurn(true) leaves out the strip animation that
  // updateTurn(false) plays first.
  const std::vector<std::string> expected{"waveCounter 1", "story preTurn 1", "updateToken 1",
                                          "story postTurn 1", "menuZoomIn 1",
                                          "hideBloodFilter", "collectGarbage"};
  EXPECT_EQ(scene.calls, expected);
  EXPECT_EQ(scene.state.playLog[0], Json::array({nullptr, {{"action", "skip"}, {"source", 1}}}));
}

// The clock starts at 0 and the order strip is not animated, so the commit time is the length of
// the dead turn alone.
TEST(TurnLoop, AFallenUnitsTurnEndsDeadAfterASecond) {
  TurnLoopScene scene({"SH"});
  scene.addWaveToken();
  scene.world.at(1, 1).state().hp.black = 10000;
  scene.state.orderState.characterState = {{kWaveTokenId, 0}, {1, kAtOnce}, {2, 0}};
  TurnLoop loop(scene);
  double committedAt = -1;
  scene.onCommit = [&](int) {
    committedAt = scene.timers.now();
    loop.completeMission();
  };
  loop.updateTurn(true);
  scene.run(loop);
  EXPECT_EQ(committedAt, TurnLoop::kDeadTurnMs);
  EXPECT_EQ(scene.state.turn, 1);  // a fallen unit's turn still counts
  EXPECT_EQ(scene.state.playLog[0][1].at("action"), "dead");
}

// doTurn is called directly, without updateTurn, to look at its completion callback by itself. The
// wave token with its health gone must still report "skip" without the wait, so the fallen check
// has to leave it out.
TEST(TurnLoop, SkipOnlyTurnsCompleteExactlyOnce) {
  struct Case {
    const char* name;
    bool fallen, wave;
    const char* action;
    double ms;
  };
  const Case cases[] = {{"standing", false, false, "skip", 0},
                        {"fallen", true, false, "dead", TurnLoop::kDeadTurnMs},
                        {"the wave token, whatever its health", true, true, "skip", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurnLoopScene scene({"S"});
    Character& unit = c.wave ? scene.addWaveToken() : scene.world.at(1, 1);
    if (c.fallen) unit.state().hp.black = 10000;
    TurnLoop loop(scene);
    int calls = 0;
    std::string action;
    double at = -1;
    loop.doTurn(unit, [&](std::optional<BoardCell> move, ActionInfo a) {
      ++calls;
      EXPECT_FALSE(move);
      EXPECT_EQ(a.source, &unit);
      action = a.action;
      at = scene.timers.now();
    });
    // Running for twice the length of a dead turn leaves time for a second completion to arrive
    // and be counted.
    scene.advance(2 * TurnLoop::kDeadTurnMs);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(action, c.action);
    // A skip is not completed inside the doTurn call but in the next frame, so its time is one
    // frame and not 0. A dead turn ends exactly at its own delay.
    EXPECT_EQ(at, c.ms + (c.ms > 0 ? 0 : TurnLoopScene::kFrameMs));
  }
}

TEST(TurnLoop, APlayerUnitAloneSeesTheNoEnemyStoryOnce) {
  for (const bool withEnemy : {false, true}) {
    SCOPED_TRACE(withEnemy ? "an enemy standing" : "no enemy");
    TurnLoopScene scene({withEnemy ? "SE" : "S."});
    scene.addWaveToken();
    // At speed 1000 unit 1 takes both turns before anyone else: 1490 + 1000 - 1500 leaves 990, and
    // 990 + 1000 passes the threshold again in the next step. The story bit thus has two chances
    // to show and must use one.
    scene.world.at(1, 1).state().stats["speed"] = 1000;
    scene.state.orderState.characterState = {{kWaveTokenId, 0}, {1, kAtOnce}, {2, 0}};
    TurnLoop loop(scene);
    stopAfter(scene, loop, 2);
    loop.updateTurn(true);
    scene.run(loop);
    EXPECT_EQ(scene.state.turn, 2);
    EXPECT_EQ(scene.count("storyBit 10 mission:noenemy"), withEnemy ? 0u : 1u);
  }
}

TEST(TurnLoop, AProxyTurnShowsEveryLinkedUnitThenEveryLinkedEffect) {
  TurnLoopScene scene({"SF"});
  scene.addWaveToken();
  Character& proxy = scene.world.build(token(0, [](TokenSpec& s) {
    s.id = kProxyId;
    s.team = C::TEAM::PROXY;
  }));
  scene.world.board.board().addCharacterToSide(proxy);
  scene.world.at(2, 1).state().spec.rest["proxyLink"] = kProxyId;
  BoardEffectSpec linked;
  linked.effectsKind = C::BOARD_EFFECTS::KINDS::FIRE;
  linked.proxyLink = kProxyId;
  BoardEffectSpec other = linked;
  // This effect also has a proxy link, but to id 51. It shows that the link is compared with the
  // acting proxy's id and not merely checked for being set.
  other.proxyLink = kProxyId + 1;
  scene.world.mission.lay(linked, 2, 1);  // effect 1
  scene.world.mission.lay(other, 1, 1);
  scene.state.orderState.characterState = {{kWaveTokenId, 0}, {1, 0}, {2, 0}, {kProxyId, kAtOnce}};
  TurnLoop loop(scene);
  stopAfter(scene, loop, 1);
  loop.updateTurn(true);
  scene.run(loop);
  std::vector<std::string> alerts;
  for (const std::string& call : scene.calls) {
    if (call.starts_with("alert")) alerts.push_back(call);
  }
  // The linked unit (id 2) first, then the linked effect (id 1); the other effect is passed over.
  EXPECT_EQ(alerts, (std::vector<std::string>{"alert 2 onProxy 50", "alert 1 onProxy 50"}));
  EXPECT_EQ(scene.state.playLog[0][1], Json({{"action", "noop"}, {"source", kProxyId}}));
  // As with wave turns, a proxy turn is logged with "noop" but does not raise the count of unit
  // turns.
  EXPECT_EQ(scene.state.turn, 0);
}

// The fallen enemy is also next in the order. The end rules are checked before it gets its turn,
// so the strip is shown once, the mission completes and `turn` stays 0.
TEST(TurnLoop, TheLastEnemyDownCompletesWhenTheStripAnimationEnds) {
  TurnLoopScene scene({"SE"});
  scene.addWaveToken();
  scene.state.endRules.objectives = {objective(M::NORMAL)};
  scene.state.endRules.waveLast = 1;
  scene.state.orderState.characterState = {{kWaveTokenId, 0}, {1, 0}, {2, kAtOnce}};
  scene.world.at(2, 1).state().hp.black = 10000;  // fell in the turn before
  TurnLoop loop(scene);
  loop.updateTurn(false);
  scene.run(loop);
  EXPECT_EQ(loop.outcome(), MissionOutcome::Complete);
  EXPECT_EQ(scene.calls, std::vector<std::string>{"showOrderList"});  // no turn started
  EXPECT_EQ(scene.state.turn, 0);
}

// The first check passes, since the battle is still in wave 1 of a rush limited to 1. Picking the
// wave token as the next actor raises the wave to 2, and the second check then fails the mission
// before the wave turn starts. That is why the wave has moved on while nothing was logged or
// spawned.
TEST(TurnLoop, AFailureAtTheActorsCheckEndsWithoutItsTurn) {
  TurnLoopScene scene({"SE"});
  scene.addWaveToken();
  scene.state.endRules.objectives = {objective(M::RUSH, 1)};
  scene.state.endRules.waveLast = 1;
  scene.state.orderState.characterState = {{kWaveTokenId, kWaveNext}, {1, 0}, {2, 0}};
  TurnLoop loop(scene);
  loop.updateTurn(false);
  scene.run(loop);
  EXPECT_EQ(loop.outcome(), MissionOutcome::Failure);
  EXPECT_EQ(scene.state.wave, 2);
  EXPECT_EQ(scene.calls, std::vector<std::string>{"showOrderList"});
  EXPECT_TRUE(scene.state.playLog.empty());
}

TEST(TurnLoop, AnEndedLoopPlaysNoMoreTurns) {
  TurnLoopScene scene({"SE"});
  scene.addWaveToken();
  // A copy taken before the loop runs. An updateTurn that still worked on an ended loop would draw
  // starting gauges or advance the step, and the comparison at the end would show it.
  const battle::OrderState before = scene.state.orderState;
  TurnLoop loop(scene);
  loop.failMission();
  loop.completeMission();  // the first outcome stands
  loop.updateTurn(false);
  scene.run(loop);
  EXPECT_EQ(loop.outcome(), MissionOutcome::Failure);
  EXPECT_TRUE(scene.calls.empty());
  EXPECT_EQ(scene.state.orderState, before);  // the clock did not move
}

TEST(TurnLoop, AnEmptyOrderPlaysNoTurnAndTheWatchdogNamesTheStall) {
  TurnLoopScene scene({"n"});  // nothing with turns, not even a wave token
  TurnLogCapture log;
  TurnLoop loop(scene);
  loop.updateTurn(true);
  scene.run(loop);
  EXPECT_EQ(log.count("ERROR no unit can take a turn"), 1u);
  EXPECT_TRUE(scene.calls.empty());
  EXPECT_EQ(scene.state.turn, 0);
  EXPECT_TRUE(scene.idle());
  std::vector<std::string> reports;
  battle::Watchdog watchdog([&](const std::string& r) { reports.push_back(r); });
  // An empty order leaves the loop waiting with nothing queued, no decision open and no outcome.
  // The watchdog reports that combination as a stall and adds the loop's last step to its message.
  EXPECT_TRUE(watchdog.check({.queueEmpty = scene.idle(),
                              .decisionPending = false,
                              .missionEnded = loop.ended(),
                              .lastStep = loop.lastStep()}));
  EXPECT_EQ(reports, std::vector<std::string>{"stalled turn after updateTurn: empty order"});
}

// A survival mission of three waves played with skipping turns only.
struct SkipBattle {
  // Empty if the run stops without the loop having reached an outcome.
  std::optional<MissionOutcome> outcome;
  int wave = 0, turn = 0;
  Json playLog;
  std::vector<std::string> calls;
  std::size_t errors = 0;  // "ERROR" lines, a completion called twice among them
};

// The results are copied out because the scene and the loop end with this function. The log
// capture is made before the loop so that it also takes in errors from the first turn.
SkipBattle playSurvival(std::uint32_t seed) {
  TurnLoopScene scene({"SE...", "....."}, seed);
  scene.addWaveToken();
  for (Character* unit : scene.world.mission.units) {
    // This reaches the units on the board at the start; enemies brought by later waves keep the
    // speed they come with.
    if (!unit->isWave()) unit->state().stats["speed"] = 60;  // a few turns between waves
  }
  scene.state.waves = Json::array({Json::array(), Json::array({enemyAt(4, 1)}),
                                   Json::array({enemyAt(5, 2), enemyAt(4, 2)})});
  scene.state.endRules.objectives = {objective(M::SURVIVAL, 3)};
  scene.state.endRules.waveLast = 3;
  TurnLogCapture log;
  TurnLoop loop(scene);
  loop.updateTurn(true);
  scene.run(loop);
  // The values are matched to SkipBattle's fields by position, so a field added or moved there
  // needs the same change here.
  return {loop.outcome(), scene.state.wave, scene.state.turn, scene.state.playLog, scene.calls,
          log.count("ERROR")};
}

TEST(TurnLoop, SkipOnlySurvivalCompletesAtTheWaveTurnStartingWaveFour) {
  for (const std::uint32_t seed : {3u, 11u}) {
    SCOPED_TRACE(seed);
    const SkipBattle battle = playSurvival(seed);
    EXPECT_EQ(battle.outcome, MissionOutcome::Complete);
    EXPECT_EQ(battle.wave, 4);
    EXPECT_GT(battle.turn, 0);
    EXPECT_EQ(std::count(battle.calls.begin(), battle.calls.end(),
                         "banner phaseBannerNextWave 'Wave: 3/3 [MAX]'"),
              1);
    // Wave 4's turn is never played: its banner never shows.
    for (const std::string& call : battle.calls) EXPECT_EQ(call.find("Wave: 4"), std::string::npos);
    // Every turn was logged: each wave turn and each unit turn.
    const auto noops = std::count_if(battle.playLog.begin(), battle.playLog.end(),
                                     [](const Json& e) { return e[1].at("action") == "noop"; });
    // The battle starts in wave 1, so the wave turns played are those of waves 2 and 3. The third
    // raises the wave to 4 and ends the mission at the check, before it could be logged. The log
    // therefore holds two "noop" entries on top of one entry for each unit turn.
    EXPECT_EQ(noops, 2);
    EXPECT_EQ(battle.playLog.size(), static_cast<std::size_t>(battle.turn + 2));
    EXPECT_EQ(battle.errors, 0u);
  }
}

// The two runs share nothing but the seed. A random draw from another source, or an order that
// depends on memory addresses, could make the logs or the calls differ.
TEST(TurnLoop, OneSeedPlaysTheSameBattleTwice) {
  const SkipBattle first = playSurvival(3);
  const SkipBattle again = playSurvival(3);
  EXPECT_EQ(first.playLog, again.playLog);
  EXPECT_EQ(first.calls, again.calls);
  EXPECT_EQ(first.turn, again.turn);
}

}  // namespace
}  // namespace vostrel::testing
