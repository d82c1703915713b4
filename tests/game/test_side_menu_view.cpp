// The side menu on the display, touched through the touch input on the stepped clock: the look
// button zooms out and the column fades in over 300 ms, a touch on the column during the fade
// does nothing, the greyed exit, the wiggle and the wave counter hidden in PvP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/view/side_menu_view.hpp"
#include "core/colors.hpp"
#include "support/capture.hpp"
#include "test_fx_effects_rig.hpp"

namespace vostrel::testing {
namespace {

using battle::MenuButton;

// Records in `calls`, in order, the host calls the tests check. The callback methods answer at
// once, so the menu does not wait on an animation of the host. unfadeTokens and restartZoomTimer
// leave no entry, which keeps the whole-list comparisons below exact.
class ScreenMenuHost : public battle::SideMenuHost {
 public:
  void cameraZoomOut() override { calls.push_back("camera out"); }
  void cameraZoomInOnCurrent() override { calls.push_back("camera in"); }
  void unfadeTokens() override {}
  void switchFadeTokens() override { calls.push_back("switch fade"); }
  void restartZoomTimer() override {}
  bool isInspecting() const override { return false; }
  void hideStatus(Completion slidOut) override { slidOut(); }
  void closeInspection() override {}
  bool canQuit() const override { return quit; }
  void retireMission() override { calls.push_back("retire"); }
  void openSettings() override { calls.push_back("settings"); }
  void renderMissionInfo(Completion closed) override { closed(); }
  bool isDeveloperBuild() const override { return false; }
  void select(const std::string&, const std::vector<std::string>&,
              BasicCompletion<int> picked) override {
    picked(1);
  }
  void forceResult(bool) override {}
  void skipWaitingHero() override {}
  int wave() const override { return 2; }
  int waveLast() const override { return 5; }
  const platform::Json& objectives() const override { return goals; }
  bool isPvP() const override { return pvp; }

  std::vector<std::string> calls;
  bool quit = false;
  bool pvp = false;
  platform::Json goals = platform::Json::array();
};

class SideMenuOnScreen : public ::testing::Test, protected fx::testing::EffectsRig {
 protected:
  // Maps the button's own origin to content coordinates at the moment of the touch, so a button
  // caught in mid-animation is touched where it then stands. Both phases go in at one point
  // without advancing the clock, which makes a tap and not a drag.
  void touch(MenuButton which) {
    const platform::Group* b = hud.display->button(which);
    ASSERT_NE(b, nullptr);
    const platform::Point p = b->localToContent(platform::Point{0, 0});
    runtime.injectTouch(1, platform::TouchPhase::Began, p.x, p.y);
    runtime.injectTouch(1, platform::TouchPhase::Ended, p.x, p.y);
  }

  platform::testing::LogCapture quiet{"nothing"};  // the placeholders' WARN lines stay out
  // Declared before `hud`, whose initializer takes it: members are built in this order and
  // destroyed in reverse, so the host outlives the menu.
  ScreenMenuHost host;
  battle::SideMenuHud hud = battle::drawMenu(
      assets, runtime.tweens(), layer, host,
      {.visible = runtime.screenBounds(), .missionTypePicture = 2, .developerBuild = false});
};

TEST_F(SideMenuOnScreen, LookZoomsOutAndTheColumnActsOnlyOnceFullyShown) {
  host.quit = true;
  EXPECT_EQ(hud.display->button(MenuButton::Exit)->alpha, 0);
  touch(MenuButton::Look);
  EXPECT_TRUE(hud.control->isFocusing());
  EXPECT_EQ(host.calls, std::vector<std::string>{"camera out"});
  // Half of the 300 ms fade. The 200 ms below bring the clock to 350, past its end.
  runtime.advance(150);
  touch(MenuButton::Exit);  // where it is in its fade: the topmost of the column
  // Quitting is allowed here, so a live exit button would have added "retire". The unchanged list
  // shows that the fading column swallowed the touch.
  EXPECT_EQ(host.calls, std::vector<std::string>{"camera out"});
  runtime.advance(200);
  EXPECT_EQ(hud.display->button(MenuButton::Exit)->alpha, 1);
  touch(MenuButton::Eye);
  EXPECT_EQ(host.calls.back(), "switch fade");
  touch(MenuButton::Exit);
  EXPECT_EQ(host.calls.back(), "retire");
  touch(MenuButton::Look);
  EXPECT_FALSE(hud.control->isFocusing());
  runtime.advance(350);
  EXPECT_EQ(hud.display->button(MenuButton::Eye)->alpha, 0);
}

TEST_F(SideMenuOnScreen, TheExitIsGreyedWhileQuittingIsNotAllowed) {
  touch(MenuButton::Look);
  runtime.advance(350);
  const platform::Group* exit = hud.display->button(MenuButton::Exit);
  bool greyed = false;
  // Only Image children are looked at, and each one overwrites the flag, so the last image
  // decides. Grey means white at alpha 0.3.
  for (std::size_t k = 0; k < exit->numChildren(); ++k) {
    const auto* icon = dynamic_cast<const platform::Image*>(&exit->child(k));
    if (icon) greyed = icon->fillColor() == platform::Color::hex(colors::white, 0.3);
  }
  EXPECT_TRUE(greyed);
  touch(MenuButton::Exit);
  // `quit` keeps its default of false, so the touch leaves only the entry from opening the column.
  EXPECT_EQ(host.calls, std::vector<std::string>{"camera out"});
}

TEST_F(SideMenuOnScreen, TheWiggleRocksTheLookIconUntilStopped) {
  hud.control->wiggle();
  runtime.advance(250);
  EXPECT_NE(hud.display->lookIcon()->rotation, 0);
  hud.control->stopWiggle();
  // Read without advancing the clock: stopWiggle itself must put rotation and scale back.
  EXPECT_EQ(hud.display->lookIcon()->rotation, 0);
  EXPECT_EQ(hud.display->lookIcon()->xScale, 1);
  // A tween left running would turn the icon again in this time.
  runtime.advance(250);
  EXPECT_EQ(hud.display->lookIcon()->rotation, 0);
}

TEST_F(SideMenuOnScreen, TheCounterShowsTheWaveAndIsHiddenInPvP) {
  EXPECT_EQ(hud.display->waveCounter()->text(), "2/5");
  EXPECT_TRUE(hud.display->waveCounter()->isVisible);
  host.pvp = true;
  // `pvp` is a plain field that notifies nobody, so the menu has to be told to read the host
  // again.
  hud.control->updateMenu();
  EXPECT_FALSE(hud.display->waveCounter()->isVisible);
}

}  // namespace
}  // namespace vostrel::testing
