// Delivery of touches and taps: top-down until handled, focus, several fingers at once.
#include <gtest/gtest.h>

#include "platform/display/shapes.hpp"
#include "platform/input.hpp"

namespace platform {
namespace {

struct Recorder {
  std::vector<std::string> log;
  void listen(DisplayObject& o, bool handles) {
    o.touch.add([this, &o, handles](const TouchEvent& e) {
      static const char* phases[] = {"began", "moved", "ended", "cancelled"};
      log.push_back(o.name + ":" + phases[static_cast<int>(e.phase)] + ":" + std::to_string(e.id));
      return handles;
    });
  }
};

class Touches : public ::testing::Test {
 protected:
  void SetUp() override {
    bottom = &stage.add<Rect>(100, 100);
    bottom->name = "bottom";
    top = &stage.add<Rect>(20, 20);
    top->name = "top";
  }
  Stage stage;
  TouchInput input{stage};
  Rect* bottom = nullptr;
  Rect* top = nullptr;
  Recorder rec;
};

TEST_F(Touches, GoesDownUntilAListenerHandlesIt) {
  rec.listen(*top, false);
  rec.listen(*bottom, true);
  EXPECT_TRUE(input.inject(1, TouchPhase::Began, 0, 0));
  EXPECT_EQ(rec.log, (std::vector<std::string>{"top:began:1", "bottom:began:1"}));
}

TEST_F(Touches, HandledOnTopStopsThere) {
  rec.listen(*top, true);
  rec.listen(*bottom, true);
  input.inject(1, TouchPhase::Began, 0, 0);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"top:began:1"}));
}

TEST_F(Touches, FocusKeepsTheTouchWhereverItMoves) {
  // Listeners run in the order added: take focus first, then record.
  bottom->touch.add([&](const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) input.setFocus(e.target, e.id);
    return false;
  });
  rec.listen(*bottom, true);
  rec.listen(*top, true);
  input.inject(1, TouchPhase::Began, 40, 40);  // only bottom is there
  input.inject(1, TouchPhase::Moved, 0, 0);    // over top now, but bottom has focus
  input.inject(1, TouchPhase::Ended, 300, 300);
  EXPECT_EQ(rec.log,
            (std::vector<std::string>{"bottom:began:1", "bottom:moved:1", "bottom:ended:1"}));
  EXPECT_EQ(input.activeTouches(), 0u);
}

TEST_F(Touches, TwoFingersAtOnceKeepTheirOwnFocusAndStart) {
  std::vector<TouchEvent> events;
  for (Rect* r : {top, bottom}) {
    r->touch.add([&](const TouchEvent& e) {
      if (e.phase == TouchPhase::Began) input.setFocus(e.target, e.id);
      events.push_back(e);
      return true;
    });
  }
  input.inject(1, TouchPhase::Began, 0, 0);    // top
  input.inject(2, TouchPhase::Began, 40, 40);  // bottom
  input.inject(1, TouchPhase::Moved, 45, 45);
  input.inject(2, TouchPhase::Moved, 5, 5);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[2].target, top);
  EXPECT_EQ(events[2].xStart, 0);
  EXPECT_EQ(events[3].target, bottom);
  EXPECT_EQ(events[3].xStart, 40);
  EXPECT_EQ(input.activeTouches(), 2u);
}

TEST_F(Touches, WithMultitouchOffOnlyTheFirstFingerDownIsDelivered) {
  rec.listen(*bottom, true);
  input.setMultitouch(false);
  input.inject(1, TouchPhase::Began, 40, 40);
  EXPECT_FALSE(input.inject(2, TouchPhase::Began, 50, 50));
  EXPECT_FALSE(input.inject(2, TouchPhase::Moved, 60, 60));
  input.inject(1, TouchPhase::Ended, 40, 40);
  input.setMultitouch(true);
  input.inject(3, TouchPhase::Began, 40, 40);
  input.inject(4, TouchPhase::Began, 50, 50);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"bottom:began:1", "bottom:ended:1",
                                               "bottom:began:3", "bottom:began:4"}));
}

TEST_F(Touches, FocusOnARemovedObjectFallsBackToHitTesting) {
  bool bottomMoved = false;
  top->touch.add([&](const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) input.setFocus(e.target, e.id);
    return true;
  });
  bottom->touch.add([&](const TouchEvent& e) {
    bottomMoved = e.phase == TouchPhase::Moved;
    return true;
  });
  input.inject(1, TouchPhase::Began, 0, 0);
  top->removeSelf();
  input.inject(1, TouchPhase::Moved, 1, 1);
  EXPECT_TRUE(bottomMoved);
  stage.releaseRemoved();
}

TEST_F(Touches, AListenerRemovingTheObjectBelowIsSafe) {
  bool bottomCalled = false;
  top->touch.add([&](const TouchEvent&) {
    bottom->removeSelf();
    return false;
  });
  bottom->touch.add([&](const TouchEvent&) { return bottomCalled = true; });
  input.inject(1, TouchPhase::Began, 0, 0);
  EXPECT_FALSE(bottomCalled);
  stage.releaseRemoved();
}

TEST_F(Touches, ShortReleaseIsATapAndALongDragIsNot) {
  std::vector<int> taps;
  top->tap.add([&](const TapEvent& e) {
    taps.push_back(e.numTaps);
    return true;
  });
  input.inject(1, TouchPhase::Began, 0, 0, 0);
  input.inject(1, TouchPhase::Ended, 3, 3, 100);
  input.inject(1, TouchPhase::Began, 0, 0, 200);
  input.inject(1, TouchPhase::Ended, 0, 0, 250);  // soon after: a double tap
  input.inject(1, TouchPhase::Began, -8, 0, 2000);
  input.inject(1, TouchPhase::Ended, 9, 0, 2100);  // moved 17 units: a drag
  EXPECT_EQ(taps, (std::vector<int>{1, 2}));
}

TEST_F(Touches, CancelAllTellsFocusedObjects) {
  top->touch.add([&](const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) input.setFocus(e.target, e.id);
    return false;
  });
  rec.listen(*top, true);
  input.inject(7, TouchPhase::Began, 0, 0);
  input.cancelAll();
  EXPECT_EQ(rec.log.back(), "top:cancelled:7");
  EXPECT_EQ(input.activeTouches(), 0u);
}

TEST_F(Touches, MovesOfATouchThatNeverBeganAreIgnored) {
  rec.listen(*top, true);
  EXPECT_FALSE(input.inject(3, TouchPhase::Moved, 0, 0));
  EXPECT_TRUE(rec.log.empty());
}

}  // namespace
}  // namespace platform
