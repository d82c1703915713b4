// The side menu: the look button's zooms, the column's buttons acting only once fully faded
// in, the greyed exit, the touch mark, the mission-type icon after an inspection, and the
// wave counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/control/side_menu.hpp"
#include "core/defines_core.hpp"
#include "hud_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::MenuButton;
using battle::SideMenu;

// Drives a SideMenu by touches, zooms and updates against two fakes, and checks what it asked of
// them. The view fake keeps the latest state it was given, while the host fake logs the actions in
// order and answers questions from fields a test sets beforehand. Fades and the sliding status
// panel run on the fixture's timers, so their completions arrive when a test steps the clock, and
// whatever depends on them must be checked after that step. The picture lookup at the end is a
// plain function and needs none of this.
class FadingMenuView : public battle::SideMenuView {
 public:
  explicit FadingMenuView(platform::Timers& timers) : column(timers) {}
  // The completion is held back for the whole fade instead of being called at once; this gap is
  // what lets a test touch buttons while the column is still coming in.
  void fadeColumnIn(bool exitLit, Completion shown) override {
    exitLitLast = exitLit;
    column.start(SideMenu::kFadeMs, shown);
  }
  void fadeColumnOut(Completion hidden) override { column.start(SideMenu::kFadeMs, hidden); }
  void setLookFocusing(bool focusing) override { lookYellow = focusing; }
  void wiggle() override { wiggling = true; }
  void stopWiggle() override { wiggling = false; }
  void setWaveCounter(const std::string& text, bool visible) override {
    counter = text;
    counterVisible = visible;
  }

  HudTrack column;
  bool exitLitLast = false;
  bool lookYellow = false;
  bool wiggling = false;
  std::string counter;
  bool counterVisible = false;
};

// Actions go into one list so that their order can be compared as a whole. Tests that care about a
// later touch clear the list first, since zooming out already writes to it.
class MenuHost : public battle::SideMenuHost {
 public:
  explicit MenuHost(platform::Timers& timers) : panel(timers) {}
  void cameraZoomOut() override { calls.push_back("camera out"); }
  void cameraZoomInOnCurrent() override { calls.push_back("camera in"); }
  void unfadeTokens() override { calls.push_back("unfade"); }
  void switchFadeTokens() override { calls.push_back("switch fade"); }
  // Counted apart from the call list, so the exact comparisons of that list need not mention it.
  void restartZoomTimer() override { ++idleRestarts; }
  bool isInspecting() const override { return inspecting; }
  // The panel takes 300 ms to go, which lets a test see the menu wait for it before closing the
  // inspection.
  void hideStatus(Completion slidOut) override {
    calls.push_back("hide status");
    panel.start(300, slidOut);
  }
  // Dropping the flag matters: the next touch of Exit in the same test must find no inspection
  // open, or it would not reach the retire step.
  void closeInspection() override {
    inspecting = false;
    calls.push_back("close inspection");
  }
  bool canQuit() const override { return quit; }
  void retireMission() override { calls.push_back("retire"); }
  void openSettings() override { calls.push_back("settings"); }
  // Kept instead of called, so that the test decides when the card closes and can check what
  // follows separately.
  void renderMissionInfo(Completion closed) override {
    calls.push_back("mission info");
    infoClosed = closed;
  }
  bool isDeveloperBuild() const override { return developer; }
  // Answers before returning, so everything the menu does with the choice has happened by the end
  // of the touch.
  void select(const std::string& question, const std::vector<std::string>& choices,
              BasicCompletion<int> picked) override {
    calls.push_back(question + " " + choices.front() + "/" + choices.back());
    picked(pick);
  }
  void forceResult(bool complete) override { calls.push_back(complete ? "complete" : "failure"); }
  void skipWaitingHero() override { calls.push_back("skip"); }
  int wave() const override { return currentWave; }
  // The total shown when the objectives name no wave count of their own.
  int waveLast() const override { return 4; }
  const platform::Json& objectives() const override { return goals; }
  bool isPvP() const override { return pvp; }

  HudTrack panel;
  std::vector<std::string> calls;
  int idleRestarts = 0;
  bool inspecting = false;
  bool quit = true;
  bool developer = false;
  // Choices count from 1: a pick of 2 on complete/failure comes out as failure.
  int pick = 1;
  int currentWave = 1;
  bool pvp = false;
  platform::Json goals = platform::Json::array();
  // Filled when the mission card is requested, so a test has to touch the mission type before
  // calling it.
  Completion infoClosed;
};

class SideMenuTest : public HudRulesTest {
 protected:
  bool called(const std::string& what) const {
    return std::find(host.calls.begin(), host.calls.end(), what) != host.calls.end();
  }
  // The order of these members matters: the menu is built from the view and the host, so both must
  // be constructed before it, and they are destroyed after it.
  FadingMenuView view{timers};
  MenuHost host{timers};
  SideMenu menu{view, host};
};

TEST_F(SideMenuTest, LookTwiceZoomsOutAndBackInAndTheSecondRestartsTheIdleHint) {
  view.wiggling = true;
  menu.touch(MenuButton::Look);
  EXPECT_TRUE(menu.isFocusing());
  EXPECT_TRUE(view.lookYellow);
  EXPECT_FALSE(view.wiggling);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"unfade", "camera out"}));
  EXPECT_EQ(host.idleRestarts, 0);
  step(300);
  EXPECT_TRUE(menu.isColumnShown());
  menu.touch(MenuButton::Look);
  EXPECT_FALSE(menu.isFocusing());
  EXPECT_FALSE(view.lookYellow);
  // The column counts as gone right after the touch, before any of the fade-out's time has passed.
  EXPECT_FALSE(menu.isColumnShown());
  EXPECT_EQ(host.idleRestarts, 1);
  EXPECT_EQ(host.calls.back(), "unfade");
  EXPECT_TRUE(called("camera in"));
}

// The developer flag is set, and quitting is allowed by default, so the fade is the one thing left
// that can hold the three buttons back.
TEST_F(SideMenuTest, ColumnButtonsDoNothingDuringTheFadeIn) {
  host.developer = true;
  menu.zoomOut();
  // One millisecond short of the 300 ms fade; the single step further down completes it, and the
  // same Eye touch then works.
  step(299);
  host.calls.clear();
  menu.touch(MenuButton::Eye);
  menu.touch(MenuButton::Exit);
  menu.touch(MenuButton::Developer);
  EXPECT_TRUE(host.calls.empty());
  step(1);
  menu.touch(MenuButton::Eye);
  EXPECT_EQ(host.calls, std::vector<std::string>{"switch fade"});
}

TEST_F(SideMenuTest, ExitIsGreyedWhileQuittingIsNotAllowedAndOnlyClosesAnInspection) {
  host.quit = false;
  menu.zoomOut();
  EXPECT_FALSE(view.exitLitLast);
  step(300);
  host.inspecting = true;
  host.calls.clear();
  // With an inspection open, Exit closes that and leaves the mission alone. The close itself comes
  // 300 ms later, when the panel has slid out.
  menu.touch(MenuButton::Exit);
  step(300);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"hide status", "close inspection"}));
  EXPECT_TRUE(menu.isInstanceShield());
  host.quit = true;
  view.wiggling = true;
  menu.touch(MenuButton::Exit);
  EXPECT_EQ(host.calls.back(), "retire");
  EXPECT_FALSE(view.wiggling);
}

TEST_F(SideMenuTest, TheTouchMarkIsSetByEveryButtonButTheMissionTypeAndClearedWhenRead) {
  struct Touch {
    MenuButton button;
    bool marks;
  };
  // No time passes between the touches, so Eye and Exit meet a column that is still fading in.
  // They leave the mark all the same: it records the touch, not whether the button acted.
  for (const Touch t : {Touch{MenuButton::Look, true}, Touch{MenuButton::Eye, true},
                        Touch{MenuButton::Settings, true}, Touch{MenuButton::Exit, true},
                        Touch{MenuButton::MissionType, false}}) {
    menu.touch(t.button);
    EXPECT_EQ(menu.isInstanceShield(), t.marks) << static_cast<int>(t.button);
    // Reading the mark clears it, so this second read is false in every row and the next row
    // starts without a mark.
    EXPECT_FALSE(menu.isInstanceShield());
  }
}

TEST_F(SideMenuTest, SettingsOpensWithoutAFullyShownColumnAndClosesNoInspection) {
  host.inspecting = true;
  menu.touch(MenuButton::Settings);
  EXPECT_EQ(host.calls, std::vector<std::string>{"settings"});
}

TEST_F(SideMenuTest, TheMissionTypeClosesAnInspectionThenShowsTheCardAndZoomsInAfterIt) {
  host.inspecting = true;
  menu.touch(MenuButton::MissionType);
  // The card has to wait for the panel: at this point just the slide has been asked for, and the
  // other two calls follow once its 300 ms are over.
  EXPECT_EQ(host.calls, std::vector<std::string>{"hide status"});
  step(300);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"hide status", "close inspection",
                                                  "mission info"}));
  host.infoClosed();
  EXPECT_TRUE(called("camera in"));
  EXPECT_EQ(host.idleRestarts, 1);
}

TEST_F(SideMenuTest, TheDeveloperButtonForcesTheChosenResultThenSkipsTheWaitingHero) {
  host.developer = true;
  menu.zoomOut();
  step(300);
  host.calls.clear();
  host.pick = 2;
  menu.touch(MenuButton::Developer);
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"complete mission? complete/failure", "failure", "skip"}));
  // The column is still fully shown here, so the silence that follows comes from the build flag,
  // which is asked for again at the touch.
  host.developer = false;
  host.calls.clear();
  menu.touch(MenuButton::Developer);
  EXPECT_TRUE(host.calls.empty());
}

// An objective's own wave count wins over the host's last wave: with 6 in the objective the text
// is 2/6, and with no objectives it falls back to 4, giving 3/4. In PvP the test checks visibility
// alone, not the text.
TEST_F(SideMenuTest, TheCounterShowsTheWaveAfterAWaveTurnAndStaysHiddenInPvP) {
  host.goals = platform::Json::parse(R"([{"type": 3, "waves": 6}])");
  host.currentWave = 2;
  menu.updateMenu();
  EXPECT_EQ(view.counter, "2/6");
  EXPECT_TRUE(view.counterVisible);
  host.goals = platform::Json::array();
  host.currentWave = 3;
  menu.updateMenu();
  EXPECT_EQ(view.counter, "3/4");
  host.pvp = true;
  menu.updateMenu();
  EXPECT_FALSE(view.counterVisible);
}

TEST(SideMenu, TheMissionTypePictureFollowsTheFirstObjective) {
  struct Goal {
    const char* objectives;
    int picture;
  };
  // The second row has a type 3 objective in second place yet expects the picture of type 2, so
  // the first entry decides. Other types, an empty list and a JSON null all give picture 0.
  for (const Goal g : {Goal{R"([{"type": 3}])", 2}, Goal{R"([{"type": 2}, {"type": 3}])", 1},
                       Goal{R"([{"type": 4}])", 0}, Goal{R"([{"type": 1}])", 0},
                       Goal{"[]", 0}, Goal{"null", 0}}) {
    EXPECT_EQ(battle::missionTypePicture(platform::Json::parse(g.objectives)), g.picture)
        << g.objectives;
  }
}

}  // namespace
}  // namespace vostrel::testing
