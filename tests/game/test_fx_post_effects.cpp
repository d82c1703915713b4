// The live post effects on the stepped clock: where each group sits, what one frame leaves in
// it, the filter parameters frame by frame, and that ending or removing one leaves nothing
// running.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fx/post_effects.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "test_fx_effects_rig.hpp"

namespace vostrel::fx {
namespace {

using platform::FilterKind;
using platform::Image;
using platform::Ref;

// Steps the live post effects one frame at a time over a base whose content is known. On each
// frame an effect's listener captures its source into a new still, puts it at child 0 with the
// filter for that frame and drops the previous one. Before the first step there is no still, so an
// index read then moves up by one afterwards. Effects end either through endPostEffect or by
// removal of the group that holds them, and the tests compare listener and child counts with those
// from before the start.
class FxPostEffects : public ::testing::Test, protected testing::EffectsRig {
 protected:
  FxPostEffects() {
    // An opaque rectangle that fills the 480 by 320 screen, so a capture of the base has the size
    // of the screen and one known colour.
    auto& backdrop = base.add<platform::Rect>(480, 320);
    backdrop.x = 240;
    backdrop.y = 160;
    backdrop.setFillColor(platform::Color::hex(0x3366cc));
  }

  // Counts the listeners of the whole runtime, so a test takes the number before its start and
  // compares with that.
  std::size_t frameListeners() { return runtime.events().frame.size(); }

  static Image& imageAt(const platform::Group& group, std::size_t index) {
    // The cast to a reference throws when the child is not an Image, which fails the test at once.
    return dynamic_cast<Image&>(group.child(index));
  }

  // Initialised before the constructor's body runs, so the backdrop can be added there.
  platform::Group& base = layer.add<platform::Group>();
};

struct Starter {
  std::string name;
  std::function<PostEffect&(Effects&, platform::Group&)> start;
};

std::vector<Starter> allStarters() {
  // The lambdas bring the differing signatures to one form. The stage variant ignores the base it
  // is given, since without a base the TV effect works on the whole stage.
  return {
      {"tv over a base",
       [](Effects& e, platform::Group& b) -> PostEffect& { return startTVPostEffect(e, &b); }},
      {"tv over the stage",
       [](Effects& e, platform::Group&) -> PostEffect& { return startTVPostEffect(e); }},
      {"zoom",
       [](Effects& e, platform::Group& b) -> PostEffect& { return startZoomPostEffect(e, b); }},
      {"zoom in",
       [](Effects& e, platform::Group& b) -> PostEffect& { return startZoomInEffect(e, b); }},
      {"invert",
       [](Effects& e, platform::Group& b) -> PostEffect& { return startInvertPostEffect(e, b); }},
  };
}

TEST_F(FxPostEffects, EndingRightAfterTheStartLeavesNoListenerAndNoCapture) {
  const std::size_t listeners = frameListeners();
  const std::size_t stageChildren = runtime.stage().numChildren();
  for (const Starter& starter : allStarters()) {
    SCOPED_TRACE(starter.name);
    PostEffect& effect = starter.start(effects, base);
    Ref<PostEffect> ref(effect);
    // One effect adds exactly one frame listener, whatever it shows.
    EXPECT_EQ(frameListeners(), listeners + 1);
    EXPECT_NE(effect.onFrameUpdater, 0u);
    endPostEffect(effect);
    EXPECT_FALSE(ref);
    EXPECT_EQ(frameListeners(), listeners);
    // A capture still pending from the start would put a still into the base or onto the stage
    // during these frames.
    runtime.stepFrames(2);
    EXPECT_EQ(base.numChildren(), 1u);  // only its own backdrop
    EXPECT_EQ(runtime.stage().numChildren(), stageChildren);
    EXPECT_EQ(runtime.tweens().count(), 0u);  // the scan lines went with the group
  }
}

TEST_F(FxPostEffects, EndingARunningEffectTakesItsStillAlong) {
  for (const Starter& starter : allStarters()) {
    SCOPED_TRACE(starter.name);
    const std::size_t listeners = frameListeners();
    PostEffect& effect = starter.start(effects, base);
    // After three frames a still is certainly there, so this covers the case the previous test
    // leaves out.
    runtime.stepFrames(3);
    Ref<Image> still(imageAt(effect, 0));
    endPostEffect(effect);
    endPostEffect(effect);  // a second call in the same frame is harmless
    EXPECT_FALSE(still);
    EXPECT_EQ(frameListeners(), listeners);
    runtime.stepFrames(1);
    EXPECT_EQ(base.numChildren(), 1u);
  }
}

TEST_F(FxPostEffects, AnEffectRemovedWithItsBaseStopsListening) {
  const std::size_t listeners = frameListeners();
  startZoomPostEffect(effects, base);
  startTVPostEffect(effects, &base);
  runtime.stepFrames(2);
  // Neither effect is ended by hand; removing their parent is all that happens, and the listeners
  // are counted after two more frames.
  base.removeSelf();
  runtime.stepFrames(2);
  EXPECT_EQ(frameListeners(), listeners);
}

TEST_F(FxPostEffects, TvWithoutABaseSitsOnTheStageAndCapturesAllOfIt) {
  PostEffect& effect = startTVPostEffect(effects);
  EXPECT_EQ(effect.parent(), &runtime.stage());
  EXPECT_DOUBLE_EQ(effect.x, 240);
  EXPECT_DOUBLE_EQ(effect.y, 160);
  runtime.stepFrames(1);
  Image& still = imageAt(effect, 0);
  // The group sits at the screen's centre, yet the still covers 0 to 480 and 0 to 320, so the
  // capture is laid exactly over what it shows.
  const platform::Bounds shown = still.contentBounds();
  EXPECT_NEAR(shown.xMin, 0, 1e-9);
  EXPECT_NEAR(shown.yMin, 0, 1e-9);
  EXPECT_NEAR(shown.xMax, 480, 1e-9);
  EXPECT_NEAR(shown.yMax, 320, 1e-9);
  // The layer's blue backdrop shows in it, even though the layer is no part of the effect.
  const platform::Color middle = still.texture()->pixel(240, 160);
  // In the backdrop's colour blue is 0xcc against 0x33 for red, so blue has to lead wherever the
  // backdrop shows through.
  EXPECT_GT(middle.b, middle.r);
  EXPECT_EQ(&runtime.stage().child(runtime.stage().numChildren() - 1), &effect);
}

TEST_F(FxPostEffects, TvFrameHoldsStillScanLinesAndStaticAndWobbles) {
  PostEffect& effect = startTVPostEffect(effects, &base);
  EXPECT_EQ(effect.parent(), &base);
  // Ahead of the first frame the scan lines are child 0 and the two statics 1 and 2; once the
  // still arrives they become 1, 2 and 3.
  Image& lines = imageAt(effect, 0);
  EXPECT_DOUBLE_EQ(lines.width(), 480 * 1.1);
  EXPECT_DOUBLE_EQ(lines.height(), 320 * 2);
  EXPECT_DOUBLE_EQ(lines.rotation, 2);
  EXPECT_EQ(lines.blendMode, platform::BlendMode::Multiply);
  EXPECT_DOUBLE_EQ(lines.alpha, 0.8);
  for (std::size_t i : {1u, 2u}) {
    Image& noise = imageAt(effect, i);
    EXPECT_DOUBLE_EQ(noise.width(), 480);
    EXPECT_DOUBLE_EQ(noise.height(), 320);
    EXPECT_EQ(noise.blendMode, platform::BlendMode::Multiply);
    EXPECT_DOUBLE_EQ(noise.alpha, 0.1);
  }

  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE(frame);
    runtime.stepFrames(1);
    ASSERT_EQ(effect.numChildren(), 4u);
    EXPECT_EQ(&effect.child(1), &lines);
    Image& still = imageAt(effect, 0);
    EXPECT_DOUBLE_EQ(still.alpha, 0.8);
    ASSERT_NE(still.filter(), nullptr);
    EXPECT_EQ(still.filter()->kind(), FilterKind::ChannelOffset);
    // The counter is already 1 in the first frame, so the offsets are about 3.980, 3.920 and 3.821
    // in the three frames.
    EXPECT_NEAR(still.filter()->at("xOffset"), std::cos(0.1 * frame) * 4, 1e-9);
    EXPECT_DOUBLE_EQ(still.filter()->at("yOffset"), 2);
    // In front of the base's own content, and at the place the pixels came from.
    EXPECT_EQ(&base.child(base.numChildren() - 1), &effect);
    EXPECT_NEAR(still.contentBounds().xMax, 480, 1e-9);
    // Taken with the effect at the back: the opaque backdrop hides the lines and static.
    const platform::Color middle = still.texture()->pixel(240, 160);
    const platform::Color backdrop = platform::Color::hex(0x3366cc);
    // One step of an 8-bit channel is allowed for rounding in the texture.
    EXPECT_NEAR(middle.r, backdrop.r, 1.0 / 255);
    EXPECT_NEAR(middle.g, backdrop.g, 1.0 / 255);
    EXPECT_NEAR(middle.b, backdrop.b, 1.0 / 255);
  }
  // The lines roll: their anchor runs from 0.5 towards 0.49 and starts over every second.
  runtime.advance(500);
  // Three frames and 500 ms make 600 ms, well inside the one second roll, so the anchor lies
  // strictly between its two ends.
  EXPECT_LT(lines.anchorY, 0.5);
  EXPECT_GT(lines.anchorY, 0.49);
}

TEST_F(FxPostEffects, TvFlipsOneStaticEachFrameInACycleOfFour) {
  PostEffect& effect = startTVPostEffect(effects, &base);
  // Taken before the first frame; the statics stay the same objects while the stills come and go,
  // so the references hold for the whole test.
  Image& first = imageAt(effect, 1);
  Image& second = imageAt(effect, 2);
  struct Scales {
    double firstX, firstY, secondX, secondY;
  };
  // Each frame changes the sign of a single scale and leaves the others as they were. The fifth
  // frame turns the first static's xScale back to 1, so a full return to the start takes eight
  // frames.
  const Scales afterFrame[] = {
      {-1, 1, 1, 1},     // first, horizontally
      {-1, 1, -1, 1},    // second, horizontally
      {-1, -1, -1, 1},   // first, vertically
      {-1, -1, -1, -1},  // second, vertically
      {1, -1, -1, -1},   // and round again
  };
  int frame = 0;
  for (const Scales& expected : afterFrame) {
    SCOPED_TRACE(++frame);
    runtime.stepFrames(1);
    EXPECT_EQ(first.xScale, expected.firstX);
    EXPECT_EQ(first.yScale, expected.firstY);
    EXPECT_EQ(second.xScale, expected.secondX);
    EXPECT_EQ(second.yScale, expected.secondY);
  }
}

TEST_F(FxPostEffects, EveryFrameHoldsExactlyOneStillAndDropsThePreviousOne) {
  for (const Starter& starter : allStarters()) {
    SCOPED_TRACE(starter.name);
    PostEffect& effect = starter.start(effects, base);
    // Read before the first still exists: 3 for the TV effects, 0 for invert.
    const std::size_t ownChildren = effect.numChildren();
    Ref<Image> previous;
    for (int frame = 0; frame < 6; ++frame) {
      runtime.stepFrames(1);
      ASSERT_EQ(effect.numChildren(), ownChildren + 1);
      Ref<Image> still(imageAt(effect, 0));
      // On the first pass previous is empty and this holds anyway; from the second on it shows
      // that the old still went when the new one came.
      EXPECT_FALSE(previous);
      EXPECT_NE(still.get(), nullptr);
      EXPECT_NE(still->filter(), nullptr);
      previous = still;
    }
    // The starters share one base, so an effect left running would add to the children and
    // captures of the next.
    endPostEffect(effect);
  }
}

TEST_F(FxPostEffects, ZoomBlurGrowsByAGrainOfIntensityEveryFrame) {
  PostEffect& effect = startZoomPostEffect(effects, base);
  EXPECT_EQ(effect.parent(), &base);
  EXPECT_DOUBLE_EQ(effect.x, 240);
  EXPECT_DOUBLE_EQ(effect.y, 160);
  // Each frame adds 0.05, counting from 1: frame 20 gives 1.0 and frame 60 gives 3.0, so the
  // growth does not stop at 1.
  const std::pair<int, double> intensityAtFrame[] = {{1, 0.05}, {2, 0.1}, {20, 1.0}, {60, 3.0}};
  int frame = 0;
  for (auto [target, intensity] : intensityAtFrame) {
    SCOPED_TRACE(target);
    // Steps only the difference to the last checked frame: 1, 1, 18 and 40 frames.
    runtime.stepFrames(target - frame);
    frame = target;
    Image& still = imageAt(effect, 0);
    ASSERT_NE(still.filter(), nullptr);
    EXPECT_EQ(still.filter()->kind(), FilterKind::ZoomBlur);
    EXPECT_NEAR(still.filter()->at("intensity"), intensity, 1e-9);
    EXPECT_DOUBLE_EQ(still.filter()->at("grain"), 4);
    EXPECT_DOUBLE_EQ(still.filter()->at("centerX"), 0.5);
    EXPECT_DOUBLE_EQ(still.filter()->at("centerY"), 0.5);
    EXPECT_DOUBLE_EQ(still.alpha, 0.8);
    EXPECT_DOUBLE_EQ(still.x, 0);
    EXPECT_DOUBLE_EQ(still.y, 0);
    EXPECT_DOUBLE_EQ(still.width(), 480);
  }
}

TEST_F(FxPostEffects, ZoomInRunsItsOwnCounterFromTheStart) {
  PostEffect& zoom = startZoomPostEffect(effects, base);
  runtime.stepFrames(5);
  PostEffect& zoomIn = startZoomInEffect(effects, base);
  runtime.stepFrames(1);
  // The older effect is at its sixth frame, 6 times 0.05, while the new one is at its first, so
  // the two do not share a counter.
  EXPECT_NEAR(imageAt(zoom, 0).filter()->at("intensity"), 0.3, 1e-9);
  EXPECT_NEAR(imageAt(zoomIn, 0).filter()->at("intensity"), 0.05, 1e-9);
}

TEST_F(FxPostEffects, InvertShowsTheBaseInvertedAtTheGroupsOrigin) {
  // A base whose content lies off the centre: the still still goes to the group's origin.
  platform::Group& corner = layer.add<platform::Group>();
  auto& patch = corner.add<platform::Rect>(40, 40);
  patch.x = 100;
  patch.y = 50;
  PostEffect& effect = startInvertPostEffect(effects, corner);
  runtime.stepFrames(2);
  ASSERT_EQ(effect.numChildren(), 1u);
  Image& still = imageAt(effect, 0);
  ASSERT_NE(still.filter(), nullptr);
  EXPECT_EQ(still.filter()->kind(), FilterKind::Invert);
  EXPECT_DOUBLE_EQ(still.alpha, 0.8);
  EXPECT_DOUBLE_EQ(still.x, 0);
  EXPECT_DOUBLE_EQ(still.y, 0);
  // The still is as wide as the patch, not the screen: the capture takes in only the base's
  // content.
  EXPECT_DOUBLE_EQ(still.width(), 40);
}

TEST_F(FxPostEffects, MedianAndSepiaRefreshOnlyWhileVisible) {
  const std::pair<FilterKind, std::function<platform::Group&(Effects&, platform::Group&)>> kinds[] =
      {{FilterKind::Median, startMedianPostEffect}, {FilterKind::Sepia, startSepiaPostEffect}};
  for (const auto& [kind, start] : kinds) {
    SCOPED_TRACE(std::string(platform::filterKindName(kind)));
    const std::size_t listeners = frameListeners();
    platform::Group& group = start(effects, base);
    EXPECT_EQ(group.parent(), &runtime.stage());
    EXPECT_DOUBLE_EQ(group.x, 0);
    // These groups go onto the stage and leave the base with nothing but its backdrop.
    EXPECT_EQ(base.numChildren(), 1u);
    runtime.stepFrames(2);
    ASSERT_EQ(group.numChildren(), 1u);
    Image& still = imageAt(group, 0);
    EXPECT_EQ(still.filter()->kind(), kind);
    EXPECT_DOUBLE_EQ(still.alpha, 1);
    EXPECT_NEAR(still.contentBounds().xMin, 0, 1e-9);

    // Held weakly: a new still may be allocated where the dropped one lay.
    const Ref<Image> held(still);
    group.isVisible = false;
    runtime.stepFrames(3);
    // Three hidden frames leave the very same still in place, so no capture is made while the
    // group is invisible.
    EXPECT_EQ(held.get(), &imageAt(group, 0));
    group.isVisible = true;
    runtime.stepFrames(1);
    ASSERT_EQ(group.numChildren(), 1u);
    EXPECT_FALSE(held);

    // Plain removal is enough to stop the listening; the count is read one frame later.
    group.removeSelf();
    runtime.stepFrames(1);
    EXPECT_EQ(frameListeners(), listeners);
  }
}

}  // namespace
}  // namespace vostrel::fx
