// Scroll views: dragging, the ends, animated scrolling, flings, and rows handing a drag over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display/shapes.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "support/runtime_options.hpp"

namespace platform {
namespace {

using testing::logicOnly;

using P = TouchPhase;

// A 200 x 100 window at (50, 50) onto a list 400 high: scrolls from 0 to 300.
class ScrollViewTest : public ::testing::Test {
 protected:
  // Overrides any size in the options, so that every view here scrolls over the same range, 400 -
  // 100 = 300; the caller's options decide only the axes, the bounce and the momentum.
  ScrollView& make(ScrollViewOptions options) {
    options.width = 200;
    options.height = 100;
    auto& v = rt.stage().add<ScrollView>(rt, theme.scrollView, options);
    v.x = v.y = 50;
    v.setScrollHeight(400);
    return v;
  }
  ScrollView& makeVertical(bool bounces = true, bool momentum = true) {
    ScrollViewOptions options;
    options.horizontal = false;
    options.bounces = bounces;
    options.momentum = momentum;
    return make(options);
  }
  double y(const ScrollView& v) const { return v.scrollPosition().y; }

  Runtime rt{logicOnly()};
  Theme theme;
};

TEST_F(ScrollViewTest, DragMovesTheContentAlongTheScrollingAxisOnly) {
  auto& view = makeVertical();
  std::vector<ScrollPhase> phases;
  view.scrolled.add([&](const ScrollEvent& e) { phases.push_back(e.phase); });

  rt.injectTouch(1, P::Began, 150, 140);
  // The finger goes 20 right and 40 up. Only the 40 counts, and the content moves to the negated
  // scroll position.
  rt.injectTouch(1, P::Moved, 170, 100);
  EXPECT_DOUBLE_EQ(y(view), 40);
  EXPECT_DOUBLE_EQ(view.scrollPosition().x, 0);  // horizontal scrolling is off
  EXPECT_DOUBLE_EQ(view.content().y, -40);
  rt.injectTouch(1, P::Moved, 170, 60);
  EXPECT_DOUBLE_EQ(y(view), 80);
  EXPECT_TRUE(view.isDragging());
  // Resting before the lift is what separates a drag from a fling; the fling test lifts straight
  // after its last move.
  rt.advance(300);
  rt.injectTouch(1, P::Ended, 170, 60);
  rt.advance(1000);
  EXPECT_DOUBLE_EQ(y(view), 80);  // the finger rested: no glide
  EXPECT_EQ(phases, (std::vector<ScrollPhase>{ScrollPhase::Began, ScrollPhase::Moved,
                                              ScrollPhase::Moved, ScrollPhase::Ended}));
}

TEST_F(ScrollViewTest, PastAnEndItStretchesAndSpringsBackOrStopsWithoutBounce) {
  struct Case {
    const char* name;
    bool bounces;
    double fingerDy;   // finger movement: positive drags the content down
    double during;     // the position while held
    double after;      // once the finger lifted and the spring settled
  };
  // Past an end the content follows at half the finger's distance. 60 down from the top shows -30;
  // 400 up from 0 passes the end at 300 by 100 and shows 350. Without bounce the position is held
  // at the end itself.
  const std::vector<Case> cases = {
      {"top, bouncing", true, 60, -30, 0},
      {"bottom, bouncing", true, -400, 350, 300},
      {"top, no bounce", false, 60, 0, 0},
      {"bottom, no bounce", false, -400, 300, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& view = makeVertical(c.bounces);
    rt.injectTouch(1, P::Began, 150, 100);
    rt.injectTouch(1, P::Moved, 150, 100 + c.fingerDy);
    EXPECT_DOUBLE_EQ(y(view), c.during);
    rt.advance(300);
    rt.injectTouch(1, P::Ended, 150, 100 + c.fingerDy);
    rt.advance(theme.scrollView.bounceMs + 100);
    EXPECT_NEAR(y(view), c.after, 1e-9);
    // The next case puts its view in the same place, so this one has to go first.
    view.removeSelf();
  }
}

TEST_F(ScrollViewTest, CaughtWhileSpringingBackTheContentStaysUnderTheFinger) {
  auto& view = makeVertical();
  rt.injectTouch(1, P::Began, 150, 100);
  rt.injectTouch(1, P::Moved, 150, 160);  // 30 past the top
  rt.advance(300);
  rt.injectTouch(1, P::Ended, 150, 160);
  // Two frames let the spring start without finishing; the assertion below stops the test if it
  // has already come to rest, as there would be nothing to catch.
  rt.stepFrames(2);
  const double caught = y(view);
  ASSERT_LT(caught, 0);
  // A new finger lands 40 above where the first one lifted, so the drag must be measured from this
  // touch and not from the old one.
  rt.injectTouch(2, P::Began, 150, 120);
  rt.stepFrames(10);
  EXPECT_DOUBLE_EQ(y(view), caught);  // the spring stopped
  // A move of zero distance still recomputes the position. Halving the stretch a second time would
  // show here as a jump, for instance from -20 to -10.
  rt.injectTouch(2, P::Moved, 150, 120);
  EXPECT_NEAR(y(view), caught, 1e-9);  // no jump when the drag resumes
}

TEST_F(ScrollViewTest, ScrollToClampsAndAnimatesUntilADragStopsIt) {
  auto& view = makeVertical();
  view.scrollTo(Point{0, 1000});
  EXPECT_DOUBLE_EQ(y(view), 300);
  view.scrollTo(Point{0, -5});
  EXPECT_DOUBLE_EQ(y(view), 0);

  // With a duration the scroll runs over time; the calls above, without one, land at once.
  view.scrollTo(Point{0, 200}, 1000);
  rt.advance(500);
  EXPECT_GT(y(view), 0);
  EXPECT_LT(y(view), 200);
  rt.advance(600);
  EXPECT_DOUBLE_EQ(y(view), 200);

  view.scrollTo(Point{0, 0}, 1000);
  rt.advance(300);
  const double stopped = y(view);
  // The touch alone stops the animation, with no move needed. The second that follows outlasts the
  // 700 ms it still had to run.
  rt.injectTouch(1, P::Began, 150, 100);
  rt.advance(1000);
  EXPECT_DOUBLE_EQ(y(view), stopped);
}

TEST_F(ScrollViewTest, AFlingGlidesOnAndComesToRestWithinTheEnds) {
  struct Case {
    const char* name;
    bool momentum;
    double dy;  // finger movement per frame, upwards scrolls down
  };
  // Three moves of 20 release at 60, far from the end. Three of 80 release at 240, still inside
  // the range, so only the glide can carry the content past 300.
  for (const Case& c : {Case{"momentum", true, -20}, Case{"no momentum", false, -20},
                        Case{"fling into the end", true, -80}}) {
    SCOPED_TRACE(c.name);
    auto& view = makeVertical(true, c.momentum);
    double peak = 0;
    // By the time the view rests the overshoot is gone, so the furthest position is collected from
    // the events on the way.
    view.scrolled.add([&](const ScrollEvent& e) { peak = std::max(peak, e.position.y); });
    double finger = 140;
    rt.injectTouch(1, P::Began, 150, finger);
    for (int i = 0; i < 3; ++i) {
      // A frame passes before each move, which spreads the moves over time and gives the finger a
      // speed.
      rt.stepFrames(1);
      finger += c.dy;
      rt.injectTouch(1, P::Moved, 150, finger);
    }
    rt.injectTouch(1, P::Ended, 150, finger);
    const double released = y(view);
    rt.advance(3000);
    const double rest = y(view);
    if (c.momentum) {
      EXPECT_GT(rest, released + 10);
    } else {
      EXPECT_DOUBLE_EQ(rest, released);
    }
    EXPECT_GE(rest, 0);
    EXPECT_LE(rest, 300);
    if (c.dy < -50) {
      EXPECT_GT(peak, 300);  // it ran past the end and sprang back
      EXPECT_DOUBLE_EQ(rest, 300);
    }
    EXPECT_FALSE(view.isMoving());
    // One more second confirms that a view which says it is not moving really stays put.
    rt.advance(1000);
    EXPECT_DOUBLE_EQ(y(view), rest);
    view.removeSelf();
  }
}

TEST_F(ScrollViewTest, ARowHandsItsDragToTheView) {
  auto& view = makeVertical();
  auto& row = view.content().add<Rect>(200, 48);
  row.anchorX = row.anchorY = 0;
  row.y = 20;  // (50..250, 70..118) on the stage
  std::vector<std::string> rowPhases;
  row.touch.add([&](const TouchEvent& e) {
    // Indexed by the phase's numeric value, so the names must keep the enum's order.
    static const char* names[] = {"began", "moved", "ended", "cancelled"};
    rowPhases.emplace_back(names[static_cast<int>(e.phase)]);
    // Holding the touch keeps the moves coming to the row until the view takes it over.
    if (e.phase == P::Began) rt.touches().setFocus(e.target, e.id);
    if (e.phase == P::Moved && view.shouldHandOver(e)) view.takeFocus(e);
    return true;
  });

  rt.injectTouch(1, P::Began, 150, 100);
  // Counted from y 100 this is 5 up, too little to hand over, and the next move adds only sideways
  // travel.
  rt.injectTouch(1, P::Moved, 160, 95);  // within the threshold, and sideways does not count
  rt.injectTouch(1, P::Moved, 190, 95);
  EXPECT_DOUBLE_EQ(y(view), 0);
  rt.injectTouch(1, P::Moved, 190, 80);  // 20 up: the view takes over here
  EXPECT_EQ(rt.touches().focus(1), &view);
  EXPECT_DOUBLE_EQ(y(view), 0);  // from where the finger is now, not from where it began
  rt.injectTouch(1, P::Moved, 190, 50);
  EXPECT_DOUBLE_EQ(y(view), 30);
  rt.advance(300);
  rt.injectTouch(1, P::Ended, 190, 50);
  // The row logs a phase before it hands over, so the third move comes ahead of the cancel. After
  // that the touch is the view's, and the row never sees it end.
  EXPECT_EQ(rowPhases,
            (std::vector<std::string>{"began", "moved", "moved", "moved", "cancelled"}));
  EXPECT_DOUBLE_EQ(y(view), 30);
}

TEST_F(ScrollViewTest, WithNeitherAxisScrollingItIsAPlainWindow) {
  ScrollViewOptions options;
  options.horizontal = options.vertical = false;
  auto& view = make(options);
  auto& icon = view.content().add<Rect>(20, 20);
  // On the stage the icon is centred at (100, 100), so the touch does hit something, but nothing
  // that listens.
  icon.x = icon.y = 50;
  EXPECT_FALSE(rt.injectTouch(1, P::Began, 100, 100));  // nobody took it: it went through
  rt.injectTouch(1, P::Moved, 100, 40);
  EXPECT_DOUBLE_EQ(y(view), 0);
  // The event describes a finger 60 above its start, well over the 20 that was enough for a
  // handover in the row test, and it is still refused.
  EXPECT_FALSE(view.takeFocus(TouchEvent{P::Moved, 1, 100, 40, 100, 100, 0, &icon}));
}

TEST_F(ScrollViewTest, ContentPastTheWindowTakesNoTouches) {
  auto& view = makeVertical();
  auto& row = view.content().add<Rect>(200, 48);
  row.anchorX = row.anchorY = 0;
  row.y = 200;  // below the window until scrolled
  int rowTouches = 0;
  row.touch.add([&](const TouchEvent&) { return ++rowTouches, true; });
  // The row lies at y 250 to 298 on the stage, so the point is on it but below the window's bottom
  // edge at 150.
  rt.injectTouch(1, P::Began, 150, 260);
  rt.injectTouch(1, P::Cancelled, 150, 260);
  EXPECT_EQ(rowTouches, 0);
  // Brings the row to y 90 to 138, inside the window and under the touch at 100.
  view.scrollTo(Point{0, 160});
  rt.injectTouch(1, P::Began, 150, 100);
  EXPECT_EQ(rowTouches, 1);
}

}  // namespace
}  // namespace platform
