// The dialog panel, the press handling that makes any object a button, and the themed button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/colors.hpp"
#include "platform/display/shapes.hpp"
#include "test_ui_dialog_fixture.hpp"

namespace vostrel::ui {
namespace {

// Exercises three parts of the toolkit with injected touches: the panel that opens and closes over
// time, touchable, which turns a display object into a button through click and focus hooks, and
// the themed button. Tests place squares on the stage, send the phases of one touch to chosen
// points and count which hooks ran. Later squares lie on top of earlier ones, so the order of
// creation decides which is offered a touch first. A panel needs time advanced before its size is
// final.
class UiDialogPanel : public testing::UiFixture {
 protected:
  // Positions are centres: a square of 40 at (100, 100) covers 80 to 120 on both axes.
  platform::Rect& square(double x, double y, double size = 40) {
    platform::Rect& r = rt.stage().add<platform::Rect>(size, size);
    r.x = x;
    r.y = y;
    return r;
  }
  void touch(platform::TouchPhase phase, double x, double y) { rt.injectTouch(1, phase, x, y); }
  std::vector<std::string> log;
};

TEST_F(UiDialogPanel, OpensToItsFullSizeAndClosesOnlyOnce) {
  ToolTip panel = ui.showToolTip({.width = 320, .height = 90, .y = 100});
  EXPECT_DOUBLE_EQ(panel.window.y, 100);
  EXPECT_DOUBLE_EQ(panel.window.x, 240);
  ASSERT_EQ(panel.window.numChildren(), 2u);  // the shadow, then the clipped panel
  platform::DisplayObject& shadow = panel.window.child(0);
  platform::DisplayObject& clip = panel.window.child(1);
  // Before any time passes the panel is squashed to a tenth of its height, so the full size is
  // checked only after the advance below.
  EXPECT_DOUBLE_EQ(clip.yScale, 0.1);
  rt.advance(250);
  EXPECT_DOUBLE_EQ(shadow.yScale, 1);
  EXPECT_DOUBLE_EQ(shadow.alpha, 0.5);
  EXPECT_DOUBLE_EQ(clip.alpha, 1);
  EXPECT_DOUBLE_EQ(clip.width(), 320);
  EXPECT_DOUBLE_EQ(clip.height(), 90);

  // Empties when the window is destroyed, which lets the test check for that without touching a
  // dead object.
  const platform::Ref<ToolTipWindow> window(panel.window);
  int first = 0, second = 0;
  panel.close([&] { ++first; });
  // This second close arrives while the first is still running; it is ignored and its callback
  // dropped, not queued.
  panel.window.close([&] { ++second; });
  rt.advance(250);
  EXPECT_FALSE(window);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(UiDialogPanel, TheContentLiesBetweenThePanelAndItsFrame) {
  ToolTip panel = ui.showToolTip();
  auto& clip = dynamic_cast<platform::Group&>(panel.window.child(1));
  ASSERT_EQ(clip.numChildren(), 5u);
  EXPECT_EQ(&clip.child(3), &panel.content);
  auto& frame = dynamic_cast<platform::Rect&>(clip.child(4));
  EXPECT_DOUBLE_EQ(frame.strokeWidth, 5);
  EXPECT_EQ(frame.strokeColor(), hexColor(colors::purple));
  // The frame is drawn over the content, so a visible fill would hide it.
  EXPECT_DOUBLE_EQ(frame.fillColor().a, 0);
}

TEST_F(UiDialogPanel, DraggingOffAPressedObjectLetsGoWithoutAClick) {
  platform::Rect& button = square(100, 100);
  int clicks = 0;
  ui.touchable(button, {.onClick = [&](const platform::TouchEvent&) -> TouchAnswer {
                          ++clicks;
                          return std::nullopt;
                        },
                        .onFocus = [&](const platform::TouchEvent&, bool began) -> TouchAnswer {
                          log.push_back(began ? "focus" : "blur");
                          return std::nullopt;
                        }});
  touch(platform::TouchPhase::Began, 100, 100);
  touch(platform::TouchPhase::Moved, 130, 100);  // 10 past the edge
  touch(platform::TouchPhase::Moved, 100, 100);  // back on it: no new press
  // Released over the button, yet no click: leaving it at 130 had already ended the press.
  touch(platform::TouchPhase::Ended, 100, 100);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"focus", "blur"}));

  tap(100, 100);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiDialogPanel, KeepsTheTouchWhileTheFingerMovesOverIt) {
  platform::Rect& button = square(100, 100);
  // Covers 115 to 135, so x = 118 lies in both squares and this one would be hit first.
  platform::Rect& other = square(125, 100, 20);  // overlapping its right edge, on top
  int otherTouches = 0;
  other.touch.add([&](const platform::TouchEvent&) { return ++otherTouches > 0; });
  int clicks = 0;
  Touchable handle =
      ui.touchable(button, {.onClick = [&](const platform::TouchEvent&) -> TouchAnswer {
                     ++clicks;
                     return std::nullopt;
                   }});
  touch(platform::TouchPhase::Began, 100, 100);
  EXPECT_TRUE(handle.began());
  touch(platform::TouchPhase::Moved, 118, 100);  // over the other square, still inside the button
  touch(platform::TouchPhase::Ended, 118, 100);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherTouches, 0);
  EXPECT_FALSE(handle.began());
}

TEST_F(UiDialogPanel, AFocusHookThatAnswersOnThePressRefusesItAndMayLetTheTouchThrough) {
  platform::Rect& below = square(100, 100);
  int belowTouches = 0;
  below.touch.add([&](const platform::TouchEvent&) { return ++belowTouches > 0; });
  platform::Rect& button = square(100, 100);
  int clicks = 0;
  // An empty answer lets a press proceed; this focus hook returns a value, which refuses it, and
  // that value being false passes the touch on to what lies beneath.
  ui.touchable(button,
               {.onClick = [&](const platform::TouchEvent&) -> TouchAnswer {
                  ++clicks;
                  return std::nullopt;
                },
                .onFocus = [](const platform::TouchEvent&, bool) -> TouchAnswer { return false; }});
  tap(100, 100);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(belowTouches, 1);  // the refused press went on below
}

TEST_F(UiDialogPanel, ObjectsOutsideTheDisplayGetNoHandlingAndRemovingItIsHarmless) {
  platform::Rect orphan(10, 10);  // in no group
  Touchable none = ui.touchable(orphan, {});
  EXPECT_TRUE(orphan.touch.empty());
  // The handle of an object that got no handling is still usable: removing through it does
  // nothing.
  none.removeTouchListener();

  platform::Rect& button = square(100, 100);
  int clicks = 0;
  Touchable handle =
      ui.touchable(button, {.onClick = [&](const platform::TouchEvent&) -> TouchAnswer {
                     ++clicks;
                     return std::nullopt;
                   }});
  handle.removeTouchListener();
  handle.removeTouchListener();
  tap(100, 100);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(button.touch.empty());
}

TEST_F(UiDialogPanel, AThemedButtonCallsBackOnItsReleaseWhereItWasPut) {
  platform::Group& parent = rt.stage().add<platform::Group>();
  int clicks = 0;
  // The parent group is left where it was added, so the button's own x and y are also the stage
  // point tapped below.
  platform::Button& button =
      ui.createButton({.label = "Retry", .width = 100, .x = 200, .y = 150, .parent = &parent},
                      [&](const platform::TouchEvent&) { ++clicks; });
  EXPECT_EQ(button.parent(), &parent);
  EXPECT_DOUBLE_EQ(button.width(), 100);
  // Height and font size were not passed, so 50 and 20 are the defaults.
  EXPECT_DOUBLE_EQ(button.height(), 50);
  EXPECT_EQ(button.labelText().fillColor(), hexColor(colors::yellow));
  EXPECT_DOUBLE_EQ(button.labelText().fontSize(), 20);
  tap(200, 150);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vostrel::ui
