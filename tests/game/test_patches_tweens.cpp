// Endless tweens of objects that leave the display, on the loop's stepped clock: they stop at
// once, with no callback, while those of objects still shown go on.
#include <gtest/gtest.h>

#include "core/patches_easing.hpp"
#include "platform/display/shapes.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"

namespace vostrel {
namespace {

using platform::Property;

TEST(PatchesTweens, EndlessSwingsStopWhenTheirObjectLeavesTheDisplay) {
  platform::Runtime rt(platform::testing::logicOnly());
  platform::Group& panel = rt.stage().add<platform::Group>();
  platform::Rect& leaving = panel.add<platform::Rect>(4, 4);
  platform::Rect& staying = rt.stage().add<platform::Rect>(4, 4);
  int leavingCalls = 0, stayingRepeats = 0;
  const auto count = [](int& calls) { return [&calls](platform::DisplayObject&) { ++calls; }; };
  for (const platform::Easing& swing : {platform::Easing(cosSwing), platform::Easing(sinSwing)}) {
    rt.tweens().to(leaving, {{Property::Rotation, 10}},
                   {.time = 200,
                    .easing = swing,
                    .iterations = 0,
                    .onRepeat = count(leavingCalls),
                    .onCancel = count(leavingCalls)});
  }
  rt.tweens().to(
      staying, {{Property::Y, 5}},
      {.time = 200, .easing = sinSwing, .iterations = -1, .onRepeat = count(stayingRepeats)});

  rt.advance(1000);
  EXPECT_GT(leavingCalls, 0);
  const int callsBefore = leavingCalls;
  panel.removeSelf();  // the panel's subtree goes with it
  rt.advance(1000);
  EXPECT_EQ(leavingCalls, callsBefore);
  EXPECT_EQ(rt.tweens().count(), 1u);

  const int repeatsBefore = stayingRepeats;
  const double y = staying.y;
  rt.advance(700);  // not a whole number of runs, so the swing is elsewhere
  EXPECT_GT(stayingRepeats, repeatsBefore);
  EXPECT_NE(staying.y, y);
}

}  // namespace
}  // namespace vostrel
