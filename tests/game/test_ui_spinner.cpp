// The busy spinner on the stepped clock: its shield blocks at once, the spinner itself shows
// only after its delay, turns every frame, goes away in 500 ms and comes back when shown again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "test_ui_dialog_fixture.hpp"

namespace vostrel::ui {
namespace {

class UiSpinner : public testing::UiFixture {
 protected:
  platform::Group* spinnerOf() { return spinnerRef_.get(); }
  // The spinner as the stage's top object once shown (it is made over its shield).
  void remember() {
    auto& stage = rt.stage();
    spinnerRef_ = dynamic_cast<platform::Group*>(&stage.child(stage.numChildren() - 1));
  }
  platform::Ref<platform::Group> spinnerRef_;
};

TEST_F(UiSpinner, AppearsOnlyAfterItsDelayWhileTheScreenIsBlockedAtOnce) {
  ui.showSpinner({.delay = 2000});
  remember();
  ASSERT_TRUE(spinnerOf());
  EXPECT_TRUE(ui.isShowShield(kSpinnerShield));
  rt.advance(1990);
  EXPECT_DOUBLE_EQ(spinnerOf()->alpha, 0);
  rt.advance(160);  // half-way into its 300 ms fade-in
  EXPECT_GT(spinnerOf()->alpha, 0.2);
  EXPECT_LT(spinnerOf()->alpha, 0.8);
  rt.advance(200);
  EXPECT_DOUBLE_EQ(spinnerOf()->alpha, 1);
}

TEST_F(UiSpinner, HiddenBeforeItsDelayItNeverBecomesVisible) {
  ui.showSpinner({.delay = 2000});
  remember();
  rt.advance(1000);
  ui.hideSpinner();
  double seen = 0;
  for (int frame = 0; frame < 60 && spinnerOf(); ++frame) {
    seen = std::max(seen, spinnerOf()->alpha);
    rt.stepFrames(1);
  }
  EXPECT_DOUBLE_EQ(seen, 0);
  EXPECT_FALSE(spinnerOf());
  rt.stepFrames(2);
  EXPECT_FALSE(ui.isShowShield(kSpinnerShield));
}

TEST_F(UiSpinner, HidesWithoutComplaintWhateverBecameOfItsDelayedFadeIn) {
  struct Case {
    const char* what;
    double delay;
    double shownFor;
  };
  const Case cases[] = {
      {"no delay", 0, 100},
      {"still waiting", 2000, 1000},
      {"fading in", 2000, 2150},
      {"faded in", 2000, 2500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::testing::LogCapture complaints;
    ui.showSpinner({.delay = c.delay});
    remember();
    rt.advance(c.shownFor);
    ui.hideSpinner();
    rt.advance(600);
    EXPECT_FALSE(spinnerOf());
    EXPECT_FALSE(ui.isShowShield(kSpinnerShield));
    for (const std::string& line : complaints.lines) {
      if (line.find("No asset") != std::string::npos) continue;  // the package is empty
      EXPECT_FALSE(line.starts_with("WARN") || line.starts_with("ERROR")) << line;
    }
  }
}

TEST_F(UiSpinner, GoesAwayHalfASecondAfterTheHideAndFreesTheScreenThen) {
  ui.showSpinner();
  remember();
  rt.advance(100);
  ui.hideSpinner();
  rt.advance(450);
  EXPECT_TRUE(spinnerOf());
  EXPECT_TRUE(ui.isShowShield(kSpinnerShield));  // blocked until the very end
  rt.advance(100);
  EXPECT_FALSE(spinnerOf());
  EXPECT_FALSE(ui.isShowShield(kSpinnerShield));
}

TEST_F(UiSpinner, ShownAgainWhileGoingAwayItComesBackWholeAndStays) {
  ui.showSpinner();
  remember();
  ui.hideSpinner();
  rt.advance(350);  // spindles half grown and faded, the disc half shrunk
  ui.showSpinner({.x = 10, .y = 10});
  rt.advance(2000);
  ASSERT_TRUE(spinnerOf());
  EXPECT_TRUE(ui.isShowShield(kSpinnerShield));
  EXPECT_DOUBLE_EQ(spinnerOf()->x, 240);  // the same spinner: the options are ignored
  platform::Group& g = *spinnerOf();
  for (std::size_t i = 0; i < g.numChildren(); ++i) {
    EXPECT_DOUBLE_EQ(g.child(i).xScale, 1) << i;
    EXPECT_GE(g.child(i).alpha, 0.6) << i;
  }
  EXPECT_DOUBLE_EQ(g.child(0).alpha, 1);  // the disc does not flicker
}

TEST_F(UiSpinner, ShowingTwiceKeepsOneSpinnerAndMakesTheSpindlesFlicker) {
  ui.showSpinner();
  remember();
  const std::size_t objects = rt.stage().numChildren();
  ui.showSpinner();
  EXPECT_EQ(rt.stage().numChildren(), objects);
  platform::DisplayObject& spindle = spinnerOf()->child(1);
  double low = 1, high = 0;
  for (int frame = 0; frame < 30; ++frame) {
    rt.stepFrames(1);
    low = std::min(low, spindle.alpha);
    high = std::max(high, spindle.alpha);
  }
  EXPECT_GE(low, 0.6);
  EXPECT_LT(low, high);  // it changes from frame to frame
}

TEST_F(UiSpinner, TurnsItsLayersEveryFrame) {
  ui.showSpinner();
  remember();
  rt.stepFrames(10);
  const double expected[5] = {-10, -10, -10, 30, -20};
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_DOUBLE_EQ(spinnerOf()->child(i).rotation, expected[i]) << i;
}

TEST_F(UiSpinner, ObeysTheHostEvents) {
  rt.events().dispatchCustom("hideSpinnerFromCS");  // nothing shown: nothing happens
  EXPECT_FALSE(ui.isShowShield(kSpinnerShield));

  rt.events().dispatchCustom(
      "showSpinnerFromCS",
      platform::Json{{"name", "showSpinnerFromCS"}, {"x", 100}, {"scale", 0.5}});
  remember();
  ASSERT_TRUE(spinnerOf());
  EXPECT_DOUBLE_EQ(spinnerOf()->x, 100);
  EXPECT_DOUBLE_EQ(spinnerOf()->y, 160);
  EXPECT_DOUBLE_EQ(spinnerOf()->yScale, 0.5);
  rt.events().dispatchCustom("hideSpinnerFromCS");
  rt.advance(600);
  EXPECT_FALSE(spinnerOf());
}

TEST_F(UiSpinner, HidingWithoutASpinnerLeavesItsShieldAlone) {
  ui.showShield(nullptr, {.name = std::string(kSpinnerShield), .time = 0});
  ui.hideSpinner();
  rt.advance(600);
  EXPECT_TRUE(ui.isShowShield(kSpinnerShield));
}

}  // namespace
}  // namespace vostrel::ui
