// The day-change notice: a touch counts when it ends (holding leaves the notice up), then the
// notice fades out handing false on and the game reboots at once; the keys leave it open. In
// the running game the tap reboots to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "flat_picture.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/shipment/rebooting_overlay.hpp"
#include "support/golden.hpp"
#include "support/screen_rig.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// One wait, in milliseconds, covers the fade in after reveal() and the fade out after a touch. A
// shorter one would check the overlay while it is still moving.
constexpr double kFadedMs = 1500;

class DayChangeNotice : public GameNavigationFixture {
 protected:
  // The registry is local to this constructor, so the overlay must be registered before
  // installInto() hands the registry to scenes. After that reveal() can open the notice by its
  // name alone.
  DayChangeNotice() {
    nav::ScreenRegistry screens;
    overlays::registerRebooting(
        screens, overlays::RebootingUses{.context = {game, ui, effects, assets, random, keyboard,
                                                      browser, client}});
    screens.installInto(scenes);
  }
  // The body runs while results and the base fixture still exist. A fade still under way can
  // therefore finish and write its answer before the scenes are removed and the derived members
  // go.
  ~DayChangeNotice() override {
    run(kFadedMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  // A failed ASSERT_EQ here ends only this helper, not the calling test, so later checks in that
  // test may fail as well.
  void reveal() {
    OverlayParamsRef record = makeOverlayParams();
    record->game = &game;
    record->onComplete = [this](const OverlayResult& result) { results.push_back(result.values); };
    game.revealOverlay(overlays::kRebootingName, record);
    run(kFadedMs);
    ASSERT_EQ(overlayOnScreen(), overlays::kRebootingName);
  }
  // Began and Ended share touch id 1 and so form one touch. The single frame stepped afterwards
  // lets the notice react without giving a fade time to finish.
  void touchAt(platform::TouchPhase phase, platform::Point at) {
    rt.injectTouch(1, phase, at.x, at.y);
    rt.stepFrames();
  }
  int reboots() const { return static_cast<int>(std::ranges::count(systemEvents, "reboot")); }

  // Holds one entry per completed notice, so an empty vector means that onComplete has not run
  // yet.
  std::vector<Json> results;
};

TEST_F(DayChangeNotice, HoldingLeavesItOpenAndTheReleaseFadesItAndRebootsOnce) {
  reveal();
  const platform::Point somewhere{60, 280};
  touchAt(platform::TouchPhase::Began, somewhere);
  // The hold is longer than kFadedMs. Had the press itself started the fade, the notice would
  // already be gone at the next check.
  run(2000);
  EXPECT_EQ(overlayOnScreen(), overlays::kRebootingName);
  EXPECT_EQ(reboots(), 0);

  touchAt(platform::TouchPhase::Ended, somewhere);
  EXPECT_EQ(reboots(), 1) << "at once, before the fade";
  EXPECT_TRUE(results.empty()) << "the fade hands the answer on at its end";
  // This second full touch lands during the fade. Without a guard it would bring the reboot count
  // to 2 or put a second entry in results.
  touchAt(platform::TouchPhase::Began, somewhere);
  touchAt(platform::TouchPhase::Ended, somewhere);
  run(kFadedMs);
  EXPECT_EQ(scenes.overlay(), nullptr);
  EXPECT_EQ(reboots(), 1) << "a touch during the fade does nothing more";
  EXPECT_EQ(results, std::vector<Json>{Json::array({false})});
}

TEST_F(DayChangeNotice, TheKeysLeaveItOpen) {
  reveal();
  for (const char* key : {"back", "enter"}) pressKey(key);
  // Waiting out a whole fade shows that neither key started one, which a check straight after the
  // keys could miss.
  run(kFadedMs);
  EXPECT_EQ(overlayOnScreen(), overlays::kRebootingName);
  EXPECT_EQ(reboots(), 0);
  EXPECT_TRUE(results.empty());
}

TEST_F(DayChangeNotice, TheBannerAcrossTheMiddle) {
  putFlatPicture(tree.folders().base(platform::Folder::Resource), assets, assets::AssetClass::Base,
                 "phaseBannerBack", 0x404050, 0.8);
  putFlatPicture(tree.folders().base(platform::Folder::Resource), assets, assets::AssetClass::Base,
                 "phaseBannerRay", 0x8080a0, 0.5);
  reveal();
  rt.renderer().render(rt.stage(), rt.canvas());
  EXPECT_TRUE(platform::testing::matchesGolden(rt.canvas(), "screens/rebooting-day-changed.png"));
}

}  // namespace
}  // namespace vostrel::testing

namespace vostrel::app::testing {
namespace {

TEST(DayChangeNoticeInTheGame, ATapRebootsToTheTitle) {
  ScreenRig rig;
  rig.start();
  rig.settle();
  rig.game().revealOverlay(overlays::kRebootingName);
  rig.settle();
  ASSERT_EQ(rig.root.scenes().overlayName(), overlays::kRebootingName);
  // Read after the notice is up and before the tap, so the difference of exactly one belongs to
  // the tap.
  const int starts = rig.root.starts();
  rig.tap(240, 160);
  rig.settle();
  rig.settle();
  EXPECT_EQ(rig.root.starts(), starts + 1);
  EXPECT_EQ(rig.root.scenes().overlay(), nullptr);
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "top");
  EXPECT_TRUE(rig.errors().empty()) << ::testing::PrintToString(rig.errors());
  EXPECT_TRUE(rig.unhandled.errors.empty());
}

}  // namespace
}  // namespace vostrel::app::testing
