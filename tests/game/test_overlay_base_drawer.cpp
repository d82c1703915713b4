// The bottom drawer: opening and closing, the drag rule and taps during an animation.
#include "test_overlay_base_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::TouchPhase;

class OverlayBaseDrawer : public OverlayBaseFixture {
 protected:
  overlays::Overlay& open() {
    game.showOverlay("listA");
    settle();
    return live("listA");
  }
  // A press on the drawer's back, left of the close button, moved by dy and lifted there.
  void drag(overlays::Drawer& drawer, double dy) {
    const platform::Image& back = *drawer.back();
    const double x = back.x - 150, y = back.y - 20;
    rt.injectTouch(1, TouchPhase::Began, x, y);
    rt.injectTouch(1, TouchPhase::Moved, x, y + dy / 2);
    rt.injectTouch(1, TouchPhase::Ended, x, y + dy);
  }
};

TEST_F(OverlayBaseDrawer, OverlayBaseDrawerOpensToAtLeastFifty) {
  overlays::Overlay& a = open();
  overlays::Drawer& drawer = a.bottomExtra(30, true);
  EXPECT_EQ(drawer.back()->height(), 50);
  run(290);
  EXPECT_FALSE(drawer.moving());  // the reveal waits 300 ms
  run(20);
  EXPECT_TRUE(drawer.moving());
  run(1000);
  EXPECT_TRUE(drawer.showing());
  EXPECT_FALSE(drawer.moving());
  EXPECT_DOUBLE_EQ(drawer.back()->height(), 50);
  EXPECT_DOUBLE_EQ(drawer.alpha, 1);
}

TEST_F(OverlayBaseDrawer, OverlayBaseDrawerStartsClosingUnlessRevealed) {
  overlays::Overlay& a = open();
  overlays::Drawer& drawer = a.bottomExtra(120);
  EXPECT_TRUE(drawer.moving());
  EXPECT_FALSE(drawer.showing());
  run(500);
  EXPECT_DOUBLE_EQ(drawer.back()->height(), 45);
  EXPECT_FALSE(drawer.moving());
  drawer.reveal();
  run(1000);
  EXPECT_DOUBLE_EQ(drawer.back()->height(), 120);
  drawer.hide();
  run(1000);
  EXPECT_DOUBLE_EQ(drawer.back()->height(), 45);
  EXPECT_DOUBLE_EQ(drawer.alpha, 0);
}

struct DragCase {
  bool open;
  double dy;  // negative: up
  bool openAfter;
};

class OverlayBaseDrawerDrag : public OverlayBaseDrawer,
                              public ::testing::WithParamInterface<DragCase> {};

// A tap toggles; ten units or more up only opens, ten or more down only closes.
const DragCase kDragCases[] = {
    {true, -9, false},  {true, -10, true},  {true, -11, true}, {true, 0, false},
    {true, 9, false},   {true, 10, false},  {true, 11, false}, {false, 9, true},
    {false, 10, false}, {false, 11, false}, {false, 0, true},  {false, -9, true},
    {false, -10, true}, {false, -11, true},
};

TEST_P(OverlayBaseDrawerDrag, OverlayBaseDrawerDragRule) {
  overlays::Overlay& a = open();
  overlays::Drawer& drawer = a.bottomExtra(100, GetParam().open);
  run(1000);
  ASSERT_EQ(drawer.showing(), GetParam().open);
  drag(drawer, GetParam().dy);
  run(1000);
  EXPECT_EQ(drawer.showing(), GetParam().openAfter);
  EXPECT_DOUBLE_EQ(drawer.back()->height(), GetParam().openAfter ? 100 : 45);
  EXPECT_EQ(rt.touches().activeTouches(), 0u);
}

std::string dragName(const ::testing::TestParamInfo<DragCase>& param) {
  const DragCase& c = param.param;
  const int units = int(c.dy < 0 ? -c.dy : c.dy);
  if (units == 0) return std::string(c.open ? "open" : "closed") + "Tap";
  return std::string(c.open ? "open" : "closed") + (c.dy < 0 ? "Up" : "Down") +
         std::to_string(units);
}

INSTANTIATE_TEST_SUITE_P(OverlayBaseDrawerDrags, OverlayBaseDrawerDrag,
                         ::testing::ValuesIn(kDragCases), dragName);

TEST_F(OverlayBaseDrawer, OverlayBaseDrawerIgnoresTapsWhileMoving) {
  overlays::Overlay& a = open();
  overlays::Drawer& drawer = a.bottomExtra(100);
  run(1000);
  drag(drawer, 0);  // opens
  run(100);
  ASSERT_TRUE(drawer.moving());
  drag(drawer, 0);  // would close it, were it at rest
  run(1000);
  EXPECT_TRUE(drawer.showing());
  drawer.hide();
  run(50);
  drag(drawer, 0);
  run(1000);
  EXPECT_FALSE(drawer.showing());
  EXPECT_DOUBLE_EQ(drawer.back()->height(), 45);
}

// The drawer consumes its touches: the list beneath it does not start a drag.
TEST_F(OverlayBaseDrawer, OverlayBaseDrawerConsumesItsTouches) {
  overlays::Overlay& a = open();
  overlays::Drawer& drawer = a.bottomExtra(100);
  run(1000);
  const platform::Image& back = *drawer.back();
  rt.injectTouch(1, TouchPhase::Began, back.x - 150, back.y - 20);
  EXPECT_FALSE(a.scrollView->isDragging());
  rt.injectTouch(1, TouchPhase::Ended, back.x - 150, back.y - 20);
}

}  // namespace
}  // namespace vostrel::testing
