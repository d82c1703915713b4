// The guidance arrow's touches and bubble placement, and the floating bubble's timing, on the
// stepped clock with injected touches.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/asset_manager.hpp"
#include "fx/arrow.hpp"
#include "fx/floating_bubble.hpp"
#include "platform/display/shapes.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"
#include "test_fx_effects_rig.hpp"
#include "test_fx_sheet_fixture.hpp"

namespace vostrel::fx {
namespace {

using platform::TouchPhase;

// The rig is a base class, so its runtime, effects and layer exist before the members and the
// constructor body use them.
class FxArrowBubble : public ::testing::Test, protected testing::EffectsRig {
 protected:
  FxArrowBubble() {
    // Centred here at 480 x 320, the control spans 0 to 480 by 0 to 320, so the touches these
    // tests inject land on it whenever the arrow lets them through.
    beneath.x = 240;
    beneath.y = 160;
    beneath.touch.add([this](const platform::TouchEvent&) {
      ++reachedBeneath;
      return true;
    });
  }

  platform::Rect& beneath = layer.add<platform::Rect>(480, 320);  // the control under the point
  int reachedBeneath = 0;
};

TEST_F(FxArrowBubble, AForcedArrowTakesATouchAtFiftyAndPassesItOn) {
  int completes = 0;
  ArrowGroup& a = arrow(effects, layer, 100, 100, "",
                        {.forced = true, .onComplete = [&] { ++completes; }});
  // The Ref turns false once the arrow is removed; the plain reference must not be used after
  // that.
  platform::Ref<ArrowGroup> ref(a);

  // At 50.5 the touch is too far: the arrow swallows it, so it is reported as handled but never
  // reaches the control.
  EXPECT_TRUE(runtime.injectTouch(1, TouchPhase::Began, 100 + 50.5, 100));
  EXPECT_TRUE(runtime.injectTouch(1, TouchPhase::Ended, 100 + 50.5, 100));
  EXPECT_EQ(reachedBeneath, 0);

  // The offsets 30 and 40 give a distance of sqrt(900 + 1600) = 50, so the limit itself is
  // included.
  EXPECT_TRUE(runtime.injectTouch(2, TouchPhase::Began, 130, 140));  // 50 away, at once
  EXPECT_EQ(reachedBeneath, 1);
  runtime.advance(200);
  EXPECT_TRUE(runtime.injectTouch(2, TouchPhase::Moved, 135, 140));
  EXPECT_TRUE(runtime.injectTouch(2, TouchPhase::Ended, 135, 140));
  // The accepting touch passes on its start alone; its move and end do not reach the control.
  EXPECT_EQ(reachedBeneath, 1);
  EXPECT_TRUE(ref);
  // That makes 540 ms since the touch, past the arrow's 500 ms stay.
  runtime.advance(340);
  EXPECT_FALSE(ref);
  EXPECT_EQ(completes, 1);
}

TEST_F(FxArrowBubble, TheArrowIsGoneWhenItsCallerHearsOfIt) {
  bool goneAtComplete = false;
  int completes = 0;
  platform::Ref<ArrowGroup> ref;
  // The callback reads ref later, while the clock advances, by which time the assignment has been
  // made.
  ref = arrow(effects, layer, 100, 100, "", {.onComplete = [&] {
                ++completes;
                goneAtComplete = !ref;
              }});
  EXPECT_TRUE(runtime.injectTouch(1, TouchPhase::Began, 300, 300));
  // The extra 34 ms cover one frame at 30 a second, about 33.3 ms.
  runtime.advance(500 + 34);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(goneAtComplete);
  EXPECT_EQ(layer.numChildren(), 1u);  // the control beneath
}

TEST_F(FxArrowBubble, TheBubbleGoesBelowAPointAboveTheCentreAndAboveOtherwise) {
  // 160 is the middle itself, and the bubble goes above there.
  for (const double y : {100.0, 160.0, 250.0}) {
    ArrowGroup& a = arrow(effects, layer, 240, y, "");
    const auto& bubble = a.child(1);
    // y grows downwards, so the bubble is below when its top edge lies past the point.
    const bool below = bubble.y - bubble.height() / 2 > y;
    EXPECT_EQ(below, y < 160) << y;
    a.removeSelf();
  }
}

TEST_F(FxArrowBubble, TheFloatingBubbleStaysInFrontAndGoesAfterBothTimes) {
  int completes = 0;
  bubbleTextPopup(
      effects, layer, 100, 100, "Unlocked",
      {.time1 = 1000, .time2 = 1000, .offsetY1 = 20, .onComplete = [&] { ++completes; }});
  auto& bubble = layer.child(layer.numChildren() - 1);
  platform::Ref<platform::DisplayObject> ref(bubble);
  // This newcomer is added over the bubble, which must be back in front one frame later.
  layer.add<platform::Rect>(10, 10);
  runtime.stepFrames(1);
  EXPECT_EQ(&layer.child(layer.numChildren() - 1), &bubble);
  runtime.advance(1000);
  EXPECT_DOUBLE_EQ(bubble.y, 100);
  // Subtracting now() makes 2900 a time on the clock, whatever the earlier steps added up to.
  runtime.advance(2900 - runtime.now());
  EXPECT_TRUE(ref);
  EXPECT_EQ(completes, 0);
  runtime.advance(3000 + 34 - runtime.now());
  EXPECT_FALSE(ref);
  EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace vostrel::fx
