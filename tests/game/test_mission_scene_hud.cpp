// The battle HUD through the scene: a hero's turn shows the status panel and the order strip,
// two hides during one slide-out run each callback once, the side menu's exit follows
// `canQuit`, the strip's inspection dims every token but the inspected one, the eye switches
// the fading, the mission-type icon opens the info card, the wave counter follows the wave and
// the pinch switches the view only from the other one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/pinch_gesture.hpp"
#include "battle_harness_fixture.hpp"

namespace vostrel::testing {
namespace {

using MissionSceneHud = BattleTest;

// `rfind` with position 0 looks only at the start of the line, so "status panel 1" matches the
// prefix "status panel " but a line holding those words further on does not. Order and repeated
// lines are kept, which lets callers take the first or last entry or compare counts.
std::vector<std::string> startingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

// Runs until a hero's panel has slid out again, or the limit has passed.
void runPastAHerosPanel(BattleRig& rig, double limitMs = 60000) {
  // The count covers all calls recorded so far, so the loop returns at once if a panel has already
  // slid out. When the limit passes there is no error here; the caller's own checks have to notice
  // it.
  for (double done = 0; done < limitMs && countOf(rig.presenter.calls, "status slideOut") == 0; done += 100) {
    rig.run(100);
  }
}

TEST_F(MissionSceneHud, AHerosTurnShowsItsStatusPanelAndTheOrderStrip) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  runPastAHerosPanel(rig);
  const std::vector<std::string> panels = startingWith(rig.presenter.calls, "status panel ");
  ASSERT_FALSE(panels.empty()) << ::testing::PrintToString(rig.presenter.calls);
  // Cuts the 13 characters of "status panel " off the line and reads the rest as the unit's id, so
  // "status panel 1" gives 1. The ASSERT above guards `front()`.
  const int shown = std::stoi(panels.front().substr(std::string("status panel ").size()));
  ASSERT_NE(scene.getCharacter(shown), nullptr);
  EXPECT_TRUE(scene.getCharacter(shown)->isHero()) << "only a hero's turn shows its panel";
  EXPECT_TRUE(inOrder(rig.presenter.calls, {"status block " + std::to_string(shown), panels.front(),
                                            "status slideIn", "status blockClosed " + std::to_string(shown),
                                            "status slideOut"}))
      << ::testing::PrintToString(rig.presenter.calls);
  // The start's order, then one rebuild after each turn: ten icons of the fourteen each time.
  const std::vector<std::string> icons = startingWith(rig.presenter.calls, "strip icon ");
  const long rebuilds = countOf(rig.presenter.calls, "strip crossFade");
  // At least two rebuilds are needed to cover both the start's order and one made after a turn;
  // with two, the icon lines must number 20.
  ASSERT_GE(rebuilds, 2);
  EXPECT_EQ(static_cast<long>(icons.size()), rebuilds * 10);
  EXPECT_TRUE(inOrder(rig.presenter.calls, {"strip advance", "strip crossFade", panels.front()}))
      << "the start's order is on the strip before the first hero acts";
}

TEST_F(MissionSceneHud, TwoHidesDuringOneSlideOutRunEachCallbackOnceWhenItEnds) {
  battle::MissionScene& scene = rig.make();
  // The scene is created directly, without running on to a turn, so the slide-outs counted below
  // are those of this test's own hides.
  ASSERT_TRUE(scene.createScene());
  rig.run(100);
  ASSERT_NE(scene.getCharacter(1), nullptr);
  battle::Character& hero = *scene.getCharacter(1);
  scene.showStatus(hero);
  rig.run(50);
  // Holding "status" keeps the slide-out from finishing until the release, so the second hide
  // surely falls into the first one's slide however long the clock runs.
  rig.presenter.hold("status");
  int first = 0, second = 0;
  scene.hideStatus([&first] { ++first; });
  scene.hideStatus([&second] { ++second; });
  rig.run(1000);
  EXPECT_EQ(first + second, 0) << "both wait for the slide-out";
  EXPECT_EQ(countOf(rig.presenter.calls, "status slideOut"), 1) << "the second starts no slide";
  rig.presenter.release("status");
  rig.run(100);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // More time after both callbacks have run shows that neither is kept and called again.
  rig.run(1000);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(MissionSceneHud, TheExitIsLitAndRetiresOnlyWhenQuittingIsAllowed) {
  struct Case {
    bool cleared;
    const char* column;
    bool retires;
  };
  for (const Case& c : {Case{false, "menu column in grey", false}, Case{true, "menu column in lit", true}}) {
    SCOPED_TRACE(c.column);
    // A rig for each case, because the tutorial flag must be set before the scene draws its menu
    // and calls recorded in one case must not count in the other.
    BattleRig run;
    run.host.tutorialCleared = c.cleared;
    run.host.booksEndings = false;  // the retirement's prompts are the ending's own
    battle::MissionScene& scene = run.make();
    ASSERT_TRUE(scene.createScene());
    battle::HudRules* hud = scene.hud();
    ASSERT_NE(hud, nullptr);
    hud->menu->touch(battle::MenuButton::Look);
    EXPECT_TRUE(inOrder(run.presenter.calls, {c.column, "menu look yellow"}));
    // Touched with no time run since the column was opened, so even the lit exit must ignore it.
    // After 500 the same touch is repeated and then depends only on whether quitting is allowed.
    hud->menu->touch(battle::MenuButton::Exit);
    EXPECT_FALSE(run.stepTaken("retireMission")) << "nothing while the column fades in";
    run.run(500);
    hud->menu->touch(battle::MenuButton::Exit);
    EXPECT_EQ(run.stepTaken("retireMission"), c.retires);
    // Lets whatever the retirement started run out, so that an error raised late is still seen by
    // the check below.
    run.settle();
    EXPECT_TRUE(run.errors.empty());
  }
}

TEST_F(MissionSceneHud, AnInspectionFromTheStripDimsEveryTokenButTheInspectedOne) {
  battle::MissionScene& scene = rig.make();
  ASSERT_TRUE(scene.createScene());
  rig.run(100);
  battle::HudRules* hud = scene.hud();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(scene.getCharacterByCharId(10010), nullptr);
  // The enemy is found by its charId, but the presenter's lines name units by their own id, which
  // is why `id` is taken from the character.
  battle::Character& enemy = *scene.getCharacterByCharId(10010);
  // The first press opens the inspection: the shield comes up, the other tokens fade and the panel
  // shows the pressed unit. The second press undoes these, so the strip and the board end as they
  // began.
  hud->order->press(enemy);
  const std::string id = std::to_string(enemy.getId());
  EXPECT_TRUE(inOrder(rig.presenter.calls, {"strip shield shown", "fadeTokens " + id, "status panel " + id}));
  EXPECT_TRUE(scene.tokensFaded());
  rig.run(100);
  hud->order->press(enemy);  // the same icon again closes it
  rig.run(100);
  EXPECT_TRUE(inOrder(rig.presenter.calls, {"unfadeTokens", "status slideOut", "strip shield hidden"}));
  EXPECT_FALSE(scene.tokensFaded());
  EXPECT_FALSE(hud->order->isDone());
}

TEST_F(MissionSceneHud, TheEyeSwitchesTheFadingAndTwoSwitchesRestoreTheBoard) {
  battle::MissionScene& scene = rig.make();
  ASSERT_TRUE(scene.createScene());
  battle::HudRules* hud = scene.hud();
  // The eye is touched only after Look has opened the column and its fade-in has had time to pass,
  // since touches during the fade are ignored.
  hud->menu->touch(battle::MenuButton::Look);
  rig.run(100);
  hud->menu->touch(battle::MenuButton::Eye);
  EXPECT_TRUE(scene.tokensFaded());
  // The line carries no id, unlike the strip's "fadeTokens" with the inspected unit's: here no
  // token is left out of the fading.
  EXPECT_EQ(rig.presenter.callsOf("fadeTokens").back(), "fadeTokens");
  hud->menu->touch(battle::MenuButton::Eye);
  EXPECT_FALSE(scene.tokensFaded());
  EXPECT_EQ(rig.presenter.calls.back(), "unfadeTokens");
}

TEST_F(MissionSceneHud, TheMissionTypeIconShowsTheInfoCardThenZoomsBackIn) {
  battle::MissionScene& scene = rig.make();
  ASSERT_TRUE(scene.createScene());
  scene.hud()->menu->touch(battle::MenuButton::Look);
  rig.run(100);
  // Held before the icon is touched, so the card stays open until the release. This makes the
  // order visible: the column leaves only after the card has closed, and the menu then gives up
  // its focus.
  rig.presenter.hold("missionInfo");
  scene.hud()->menu->touch(battle::MenuButton::MissionType);
  EXPECT_EQ(countOf(rig.presenter.calls, "menu column out"), 0) << "not before the card closes";
  rig.presenter.release("missionInfo");
  rig.run(100);
  EXPECT_TRUE(inOrder(rig.presenter.calls, {"missionInfo", "menu column out", "menu look purple"}));
  EXPECT_FALSE(scene.hud()->menu->isFocusing());
}

TEST_F(MissionSceneHud, TheWaveCounterFollowsTheScenesWave) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  rig.run(3000);
  const std::vector<std::string> counters = startingWith(rig.presenter.calls, "menu wave ");
  ASSERT_FALSE(counters.empty());
  // The slash belongs to the compared prefix: for wave 1 it accepts "menu wave 1/" and refuses
  // "menu wave 10/". The total after it is left unchecked.
  EXPECT_EQ(counters.back().rfind("menu wave " + std::to_string(scene.wave()) + "/", 0), 0u)
      << counters.back();
}

// Keeps the pinch handler the scene drew its HUD with.
class PinchKeeper final : public battle::RecordingBattlePresenter {
 public:
  using RecordingBattlePresenter::RecordingBattlePresenter;
  // Copies the handler, so it can still be called after `hosts` is gone, then passes the call on
  // so that the HUD is recorded as usual.
  void drawHud(const battle::HudHosts& hosts) override {
    pinched = hosts.pinched;
    RecordingBattlePresenter::drawHud(hosts);
  }
  std::function<void(double)> pinched;
};

TEST_F(MissionSceneHud, APinchTogetherShowsTheFieldAndApartReturnsOnlyFromTheOtherView) {
  // This presenter shares the rig's scheduler and timers, so `rig.run` moves its animations too.
  // Its calls are in its own list, which is why the counts below read `shown.calls`.
  PinchKeeper shown{rig.scheduler, rig.timers};
  auto scene = battle::MissionScene::create(rig.uses(shown));
  ASSERT_TRUE(scene->createScene());
  // Calling an empty function would throw, so the test stops here if the HUD was never drawn.
  ASSERT_TRUE(shown.pinched);
  // The test starts from the close view, so that a pinch apart has nothing to do and a pinch
  // together has.
  scene->zoomIn(std::optional<Cell>(Cell{3, 3}), Completion{});
  rig.run(500);
  ASSERT_TRUE(scene->zoomed());
  shown.pinched(battle::PinchGesture::kApart);
  EXPECT_FALSE(scene->hud()->menu->isFocusing()) << "already close: nothing";
  shown.pinched(battle::PinchGesture::kTogether);
  EXPECT_TRUE(scene->hud()->menu->isFocusing());
  // The zoom needs time to finish; only then does the scene count as showing the field, and the
  // repeated pinch tests the "already there" case.
  rig.run(500);
  EXPECT_FALSE(scene->zoomed());
  shown.pinched(battle::PinchGesture::kTogether);
  EXPECT_EQ(countOf(shown.calls, "menu column in grey"), 1) << "already the field: nothing";
  shown.pinched(battle::PinchGesture::kApart);
  EXPECT_FALSE(scene->hud()->menu->isFocusing());
  // The scene draws through the local `shown`, so it is exited and the host's `current` cleared
  // before `shown` goes out of scope.
  scene->exitScene();
  rig.host.current.reset();
}

// Once a second in the hero's input window: ads stay hidden, and a task the game has queued is
// offered; "OK" runs the game's queue.
TEST_F(MissionSceneHud, AQueuedTaskIsOfferedInTheInputWindowAndRunByTheGame) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  rig.host.tasksWaiting = 1;
  scene.setCanProcessTasks(false);
  // Called by hand instead of waiting for the clock, so each half of the test knows the state of
  // the input window when the second strikes.
  scene.onSecond();
  rig.run(100);
  EXPECT_EQ(countOf(rig.host.calls, "processTasks"), 0) << "no offer outside the input window";
  // The "OK" is queued only after the closed window has been checked, and before the tick that
  // asks for it.
  rig.decisions.add(battle::DecisionKind::Confirm, true);
  scene.setCanProcessTasks(true);
  scene.onSecond();
  rig.run(100);
  // A lower bound is enough for the ads, which are hidden again on later seconds, but the one
  // queued task must be run exactly once.
  EXPECT_GE(countOf(rig.host.calls, "hideAds"), 1);
  EXPECT_EQ(countOf(rig.host.calls, "processTasks"), 1);
  EXPECT_TRUE(scene.canProcessTasks()) << "the window opens again once the queue is through";
}

}  // namespace
}  // namespace vostrel::testing
