// The pinch detector driven through the touch input: one finger passes through to the board,
// the first two-finger move only measures, a change of exactly 20 fires nothing and more fires
// once from a new reference, a lifted finger ends the gesture, and multitouch follows enable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/view/pinch_gesture_view.hpp"
#include "platform/display/shapes.hpp"
#include "platform/input.hpp"

namespace vostrel::testing {
namespace {

using platform::TouchPhase;

class PinchGestureTest : public ::testing::Test {
 protected:
  PinchGestureTest() {
    platform::Rect& board = stage.add<platform::Rect>(480, 320);
    board.x = 240;
    board.y = 160;
    board.touch.add([this](const platform::TouchEvent& e) {
      boardHeard.push_back(e.id);
      return true;
    });
    pinchLayer = &stage.add<platform::Group>();
    detector = battle::makePinchGesture(*pinchLayer, input, {240, 160, 480, 320});
  }
  void enable() {
    gesture().enable([this](double scale) { fired.push_back(scale); });
  }
  battle::PinchGesture& gesture() { return detector->gesture(); }
  // Two fingers down at (x1, 160) and (x2, 160).
  void twoDown(double x1, double x2) {
    input.inject(1, TouchPhase::Began, x1, 160);
    input.inject(2, TouchPhase::Began, x2, 160);
  }

  platform::Stage stage;
  platform::TouchInput input{stage};
  platform::Group* pinchLayer = nullptr;
  std::unique_ptr<battle::PinchDetector> detector;
  std::vector<double> fired;
  std::vector<platform::TouchId> boardHeard;
};

TEST_F(PinchGestureTest, OneFingerNeverFiresAndReachesTheBoard) {
  enable();
  input.inject(1, TouchPhase::Began, 100, 160);
  input.inject(1, TouchPhase::Moved, 200, 160);
  input.inject(1, TouchPhase::Moved, 400, 160);
  input.inject(1, TouchPhase::Ended, 400, 160);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(boardHeard.size(), 4u);
}

TEST_F(PinchGestureTest, TheFirstTwoFingerMoveOnlyMeasures) {
  enable();
  twoDown(100, 200);
  boardHeard.clear();
  input.inject(2, TouchPhase::Moved, 300, 160);  // 200 apart: the reference
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(boardHeard.empty());  // taken while two fingers are down
}

TEST_F(PinchGestureTest, ExactlyTwentyFiresNothingMoreFiresOnceAndResetsTheReference) {
  enable();
  twoDown(100, 200);
  input.inject(2, TouchPhase::Moved, 200, 160);  // reference 100
  input.inject(2, TouchPhase::Moved, 220, 160);  // 120: exactly 20 more
  EXPECT_TRUE(fired.empty());
  input.inject(2, TouchPhase::Moved, 221, 160);  // 121: beyond 20
  EXPECT_EQ(fired, std::vector<double>{1.5});
  input.inject(2, TouchPhase::Moved, 240, 160);  // 140: 19 from the new reference
  EXPECT_EQ(fired.size(), 1u);
  input.inject(1, TouchPhase::Moved, 160, 160);  // 80 apart: together
  EXPECT_EQ(fired, (std::vector<double>{1.5, 0.5}));
}

TEST_F(PinchGestureTest, LiftingOneFingerEndsItAndTheOneThatStayedIsNoLongerTracked) {
  enable();
  twoDown(100, 200);
  input.inject(2, TouchPhase::Moved, 200, 160);
  input.inject(2, TouchPhase::Ended, 200, 160);
  EXPECT_EQ(gesture().fingersDown(), 0);
  EXPECT_EQ(input.focus(2), nullptr);
  input.inject(3, TouchPhase::Began, 300, 160);
  input.inject(3, TouchPhase::Moved, 400, 160);
  input.inject(1, TouchPhase::Moved, 10, 160);
  input.inject(3, TouchPhase::Moved, 470, 160);
  EXPECT_TRUE(fired.empty());
}

TEST_F(PinchGestureTest, EnableTwiceKeepsTheFirstCallbackAndSwitchesMultitouch) {
  input.setMultitouch(false);
  enable();
  EXPECT_TRUE(input.multitouch());
  std::vector<double> second;
  gesture().enable([&](double scale) { second.push_back(scale); });
  twoDown(100, 200);
  input.inject(2, TouchPhase::Moved, 200, 160);
  input.inject(2, TouchPhase::Moved, 300, 160);
  EXPECT_EQ(fired, std::vector<double>{1.5});
  EXPECT_TRUE(second.empty());
  gesture().disable();
  EXPECT_FALSE(input.multitouch());
  gesture().disable();
  gesture().finish();
  EXPECT_TRUE(detector->area() == nullptr);
}

TEST_F(PinchGestureTest, WhileTheShieldIsUpTheDetectorIsOffAndTwoFingersDoNothing) {
  // The scene's showShield disables the detector; its touches go to the board unseen.
  enable();
  gesture().disable();
  input.setMultitouch(true);  // even with multitouch on elsewhere
  twoDown(100, 200);
  input.inject(2, TouchPhase::Moved, 200, 160);
  input.inject(2, TouchPhase::Moved, 300, 160);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(boardHeard.size(), 4u);
}

}  // namespace
}  // namespace vostrel::testing

namespace vostrel::testing {
namespace {

TEST(PinchGesture, TogetherWhileCloseShowsTheFieldApartWhileFarReturnsToTheUnit) {
  struct Case {
    double scale;
    bool zoomed;
    const char* expected;
  };
  for (const Case c : {Case{0.5, true, "out"}, Case{0.5, false, ""}, Case{1.5, false, "in"},
                       Case{1.5, true, ""}}) {
    std::string done;
    battle::pinchZoom(c.scale, c.zoomed, [&] { done += "out"; }, [&] { done += "in"; });
    EXPECT_EQ(done, c.expected) << c.scale << " " << c.zoomed;
  }
}

}  // namespace
}  // namespace vostrel::testing
