// The battle scene's life: creation under the white cover, the start sequence up to the first
// turn, and the exit that leaves nothing of the battle running.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle_harness_fixture.hpp"

namespace vostrel::testing {
namespace {

using MissionSceneLifecycle = BattleTest;

// Three kinds of unusable state are tried: null, an empty object and an array. In each case
// createScene returns false after logging one error and sending the host to the menu.
TEST_F(MissionSceneLifecycle, WithoutAMissionStateThereIsNoBattleAndTheGameGoesHome) {
  for (const platform::Json& state :
       {platform::Json(), platform::Json::object(), platform::Json::array({1})}) {
    // A rig for each state, so that the single error and the single host call are counted from
    // zero and not summed over the loop.
    BattleRig fresh;
    fresh.host.state = state;
    EXPECT_FALSE(fresh.make().createScene()) << state.dump();
    EXPECT_EQ(fresh.errors.size(), 1u) << state.dump();
    EXPECT_EQ(fresh.host.calls, std::vector<std::string>{"gotoScene menu"}) << state.dump();
    EXPECT_EQ(fresh.host.current, nullptr);
    // Entering after a failed creation must do nothing. A battle that starts flashes at entry, so
    // no flash after settling means that no sequence began.
    fresh.scene->enterScene();
    fresh.settle();
    EXPECT_TRUE(fresh.presenter.callsOf("flash").empty()) << "no start sequence without a battle";
  }
  rig.errors.clear();  // the fixture's tap heard the fresh rigs' expected lines too
}

TEST_F(MissionSceneLifecycle, CreationRegistersTheSceneAndCoversTheBoard) {
  battle::MissionScene& scene = rig.make();
  ASSERT_TRUE(scene.createScene());
  EXPECT_EQ(rig.host.current.get(), &scene);
  EXPECT_EQ(scene.battleSeed(), FakeBattleHost::kSeed);
  EXPECT_EQ(scene.sid(), "0101");
  EXPECT_TRUE(inOrder(rig.presenter.calls, {"background ffffff", "hud hidden 0", "placeTokens 3",
                                            "shield catching", "pinch off", "view hidden",
                                            "cover shown"}))
      << ::testing::PrintToString(rig.presenter.calls);
  EXPECT_TRUE(inOrder(rig.host.calls, {"setCurrentMission", "loadBGM battle1", "area 0101",
                                       "sendMissionStart 0101"}));
  ASSERT_NE(scene.grid(), nullptr);
  EXPECT_FALSE(scene.grid()->interactive());
  EXPECT_EQ(scene.getAreaXY(2, 3).k, 1) << "the mission's raised cell";
  // Creation alone does not make the scene ready. That needs the tokens to be reported as placed
  // and the cover to go, which the next test follows.
  EXPECT_FALSE(scene.isReady());
}

TEST_F(MissionSceneLifecycle, TheCoverStaysWhiteWhileTokensArePending) {
  // The hold has to come before the scene is made, because placeTokens is already called during
  // creation.
  rig.presenter.hold("placeTokens");
  battle::MissionScene& scene = rig.createAndEnter();
  rig.run(1000);
  // The first flash at entry, then one per 100 ms tick.
  EXPECT_EQ(rig.presenter.callsOf("flash").size(), 11u);
  EXPECT_TRUE(rig.presenter.callsOf("cover").size() == 1) << "still only shown";
  EXPECT_FALSE(scene.isReady());
  EXPECT_FALSE(rig.stepTaken("missionInfo"));

  rig.presenter.release("placeTokens");
  // 100 ms, one tick of the refresh, is enough for the released placement to make the scene ready
  // and take the cover away.
  rig.run(100);
  EXPECT_TRUE(scene.setTokensDone());
  EXPECT_TRUE(scene.isReady());
  EXPECT_EQ(rig.presenter.callsOf("cover").back(), "cover removed");
  // Counted after the cover has gone. A refresh still running would add about ten flashes in the
  // next 1000 ms, one per 100 ms.
  const std::size_t flashes = rig.presenter.callsOf("flash").size();
  rig.run(1000);
  EXPECT_EQ(rig.presenter.callsOf("flash").size(), flashes) << "the refresh ends with the cover";
}

TEST_F(MissionSceneLifecycle, TheStartSequenceRunsInOrderUpToTheFirstTurn) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  EXPECT_TRUE(inOrder(scene.steps(), {"setTokensDone", "ready", "missionInfo", "playStory start",
                                      "order", "banner phaseBannerStart", "showUI",
                                      "updateTurn first"}))
      << ::testing::PrintToString(scene.steps());
  EXPECT_EQ(countOf(scene.steps(), "updateTurn first"), 1);
  // The predicted order: fourteen turns, the wave token's among them.
  const std::vector<std::string> shown = rig.presenter.callsOf("showOrder");
  ASSERT_EQ(shown.size(), 1u) << "the first turn shows no order of its own";
  // The presenter's calls are recorded as text, with the queue written as a JSON array after the
  // call's name, so parsing starts at the first bracket.
  const platform::Json predicted = platform::Json::parse(shown[0].substr(shown[0].find('[')));
  EXPECT_EQ(predicted.size(), battle::kQueueLength);
  // The wave token stands in the queue by its id, just as the units do, so it can be found with a
  // plain count.
  EXPECT_TRUE(std::ranges::count(predicted, platform::Json(battle::kWaveTokenId)) > 0);
  // shown[0] is the whole recorded showOrder call. Using it here fixes its place between the
  // information card and the phase banner without spelling out the queue.
  EXPECT_TRUE(inOrder(rig.presenter.calls,
                      {"view shown", "cover removed", "background 500050", "startWeather",
                       "missionInfo", shown[0], "phaseBanner phaseBannerStart", "hud shown 500"}))
      << ::testing::PrintToString(rig.presenter.calls);
  EXPECT_TRUE(inOrder(rig.host.calls, {"removeOtherScenes", "playBGM battle1", "hideTips",
                                       "analytics teampower"}));
  // Five more seconds of play give a repeated start time to show itself; each of these steps must
  // still have been taken exactly once.
  rig.run(5000);
  for (const char* once : {"missionInfo", "playStory start", "banner phaseBannerStart", "showUI",
                           "updateTurn first"}) {
    EXPECT_EQ(countOf(scene.steps(), once), 1) << once << ": the start runs once";
  }
}

TEST_F(MissionSceneLifecycle, TheFirstTurnStartsOnATaskOfItsOwn) {
  rig.presenter.hold("hud");
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  // The sequence now waits on the HUD's fade, its one held completion, so the first turn must not
  // have begun.
  ASSERT_EQ(rig.presenter.heldCount("hud"), 1u);
  ASSERT_FALSE(rig.stepTaken("updateTurn first"));
  rig.presenter.release("hud");
  rig.scheduler.tick();  // the HUD's fade reports
  EXPECT_FALSE(rig.stepTaken("updateTurn first")) << "not inside the fade's completion";
  // The fade's completion only queued the turn: this one task is what the next tick runs. Had the
  // completion started the turn directly, the step would already be there and nothing would be
  // pending.
  EXPECT_EQ(rig.scheduler.pending(), 1u);
  rig.scheduler.tick();
  EXPECT_TRUE(rig.stepTaken("updateTurn first"));
  EXPECT_EQ(countOf(scene.steps(), "updateTurn first"), 1);
}

TEST_F(MissionSceneLifecycle, ExitCancelsEveryTaskAndTimerTheBattleOwns) {
  battle::MissionScene& scene = rig.createAndEnter();
  int fired = 0;
  // Three pieces of work the scene owns: a timer that cannot fall due before the exit at 1000 ms,
  // a short one, and a queued task.
  scene.startTimer(5000, [&] { ++fired; });
  scene.startTimer(100, [&] { ++fired; }, 0);
  scene.later([&] { ++fired; });
  // Holding the information card stops the start sequence halfway, so the exit comes while a
  // completion is still outstanding.
  rig.presenter.hold("missionInfo");
  rig.run(1000);
  // Some of the work may have fired by now, which is fine; only a rise after the exit counts as a
  // failure.
  const int before = fired;
  scene.exitScene();
  // The held completion arrives after the exit. It must not carry the sequence on to the story.
  rig.presenter.release("missionInfo");
  // Long enough to outlast the 5000 ms timer, which had at most 1000 ms behind it at the exit.
  rig.run(10000);
  EXPECT_EQ(fired, before) << "nothing owned fires after the exit";
  EXPECT_FALSE(rig.stepTaken("playStory start")) << "the sequence stops where the exit found it";
  EXPECT_TRUE(rig.idle());
  EXPECT_TRUE(inOrder(rig.presenter.calls, {"hideBloodFilter", "background ffffff",
                                            "stopWeather", "clearBackground", "pinch off"}));
  EXPECT_TRUE(inOrder(rig.host.calls, {"stopBGM battle1", "purgeScene"}));
  EXPECT_EQ(rig.host.current.get(), &scene) << "still the current mission";
}

TEST_F(MissionSceneLifecycle, AfterTheExitEveryOperationWarnsAndCompletesAtOnce) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  scene.exitScene();
  // Tasks may still be queued at this point, so the check at the end compares with this count and
  // not with zero.
  const std::size_t queued = rig.scheduler.pending();
  // Wraps an operation and its arguments behind a single completion, so that one loop can test
  // them all. The name only tells which case failed.
  struct Case {
    const char* name;
    std::function<void(Completion)> call;
  };
  // The arguments hardly matter, as nothing should be carried out; popBoostMarker even gets a null
  // pointer. selectAny reports a cell and a unit, so its wrapper drops both and calls the counter.
  const std::vector<Case> cases{
      {"zoomIn", [&](Completion d) { scene.zoomIn(Cell{3, 2}, d); }},
      {"zoomOut", [&](Completion d) { scene.zoomOut(d); }},
      {"leftShakeScreen", [&](Completion d) { scene.leftShakeScreen(false, d); }},
      {"rightShakeScreen", [&](Completion d) { scene.rightShakeScreen(true, d); }},
      {"updateWeather", [&](Completion d) { scene.updateWeather({{"weather", 201}}, d); }},
      {"playStory", [&](Completion d) { scene.playStory({}, d); }},
      {"addToken", [&](Completion d) { scene.addToken({}, 1, 1, d); }},
      {"removeBoardEffect", [&](Completion d) { scene.removeBoardEffect(4, d); }},
      {"showUI", [&](Completion d) { scene.showUI(d); }},
      {"popBoostMarker", [&](Completion d) { scene.popBoostMarker(nullptr, 1, d); }},
      {"gotoRewards", [&](Completion d) { scene.gotoRewards(d); }},
      {"selectAny",
       [&](Completion d) { scene.selectAny(2, [d](std::optional<Cell>, battle::Character*) { d(); }, {}); }},
  };
  for (const Case& c : cases) {
    int calls = 0;
    // Warnings pile up over the cases, so each case is measured from its own start.
    const std::size_t warned = rig.warnings.size();
    c.call([&] { ++calls; });
    // No scheduler tick runs in this loop, so a count of one means the completion was called
    // before the operation returned. A lost or doubled completion fails here too.
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_EQ(rig.warnings.size(), warned + 1) << c.name;
  }
  EXPECT_EQ(rig.scheduler.pending(), queued) << "nothing queued after the exit";
}

TEST_F(MissionSceneLifecycle, PauseAndUnpauseChangeNothing) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  // Copies, not references: a reference could end up comparing the live list with itself.
  const auto calls = rig.presenter.calls;
  const auto steps = scene.steps();
  scene.onPause();
  scene.onUnpause();
  EXPECT_EQ(rig.presenter.calls, calls);
  EXPECT_EQ(scene.steps(), steps);
}

}  // namespace
}  // namespace vostrel::testing
