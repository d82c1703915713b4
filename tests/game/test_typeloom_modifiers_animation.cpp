// Modifier animation on the stepped clock: how often a text updates, and that a text gone from
// the display is never called again.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "text/modifiers.hpp"

namespace vostrel::typeloom {
namespace {

// Stands for a text: a display object with its animation and a log of its updates.
struct AnimatedText {
  // The view is created inside the parent, so the display decides how long it lives, while this
  // struct only refers to it. The shared frequency is held by reference as well and has to outlive
  // the text.
  AnimatedText(platform::Group& parent, const AnimationFrequency& shared)
      : view(parent.add<platform::Group>()), frequency(shared) {}
  void animate(platform::Events& events, double speed = 1) {
    // The animation gets a watch on the view's lifetime along with the callback. The callback
    // captures this, so an animated text must keep its address.
    animation.animate(
        events, frequency, view.lifetime().watch(),
        [this](double now) { updates.push_back(now); }, speed);
  }
  platform::Group& view;
  const AnimationFrequency& frequency;
  ModifierAnimation animation;
  std::vector<double> updates;
};

class TypeloomModifierAnimation : public ::testing::Test {
 protected:
  // What the texts of one kit share.
  void setAnimationRate(double updatesPerSecond) {
    // The texts refer to this one object, so a change reaches those already made and already
    // animated.
    frequency.updatesPerSecond = updatesPerSecond;
  }
  AnimatedText& newText(platform::Group& parent) {
    // Each text sits behind its own pointer, so a growing vector does not move it. The returned
    // reference and the this in its callback stay valid until the fixture goes.
    texts.push_back(std::make_unique<AnimatedText>(parent, frequency));
    return *texts.back();
  }
  // Members are destroyed in reverse order: the texts go first, while the frequency and the
  // runtime's events they use still exist.
  platform::Runtime runtime{platform::testing::logicOnly()};
  platform::Events& events = runtime.events();
  AnimationFrequency frequency;
  std::vector<std::unique_ptr<AnimatedText>> texts;
};

TEST_F(TypeloomModifierAnimation, UpdatesAtMostTheAnimationRateWhateverTheFrameRate) {
  struct Case {
    // Thirty frames make a second, so a rate of 60 is capped at 30 updates. At 15 an update is due
    // every 66.7 ms, which is every second frame.
    double updatesPerSecond;
    std::size_t expectedInOneSecond;
  } cases[] = {{15, 15}, {5, 5}, {30, 30}, {60, 30}, {1, 1}};
  for (const Case& c : cases) {
    setAnimationRate(c.updatesPerSecond);
    AnimatedText& text = newText(runtime.stage());
    text.animate(events);
    runtime.stepFrames(30);
    EXPECT_EQ(text.updates.size(), c.expectedInOneSecond) << c.updatesPerSecond << " a second";
    for (std::size_t k = 1; k < text.updates.size(); ++k) {
      // The small tolerance, in milliseconds, absorbs the rounding of summed frame times.
      EXPECT_GE(text.updates[k] - text.updates[k - 1], 1000 / c.updatesPerSecond - 1e-3);
    }
    // Taking the view off the stage ends this case's animation before the next one starts; the log
    // itself stays in the fixture.
    text.view.removeSelf();
  }
}

TEST_F(TypeloomModifierAnimation, TheFirstUpdateComesWithTheFirstFrame) {
  AnimatedText& text = newText(runtime.stage());
  text.animate(events);
  // Zero means already due, so the first frame updates at once instead of waiting a full interval.
  EXPECT_EQ(text.animation.next(), 0);
  runtime.stepFrames(1);
  ASSERT_EQ(text.updates.size(), 1u);
  EXPECT_DOUBLE_EQ(text.updates[0], runtime.now());
  EXPECT_DOUBLE_EQ(text.animation.next(), runtime.now() + 1000.0 / 15);
}

TEST_F(TypeloomModifierAnimation, ANewRateActsOnTextsAlreadyAnimated) {
  AnimatedText& text = newText(runtime.stage());
  text.animate(events);
  runtime.stepFrames(30);
  // At 5 a second an update is due every 200 ms, or six frames, so the next thirty frames hold
  // five. The log is cleared first to count these alone.
  setAnimationRate(5);
  text.updates.clear();
  runtime.stepFrames(30);
  EXPECT_EQ(text.updates.size(), 5u);
}

TEST_F(TypeloomModifierAnimation, ARateOfZeroHoldsTheTextsUntilARealOne) {
  AnimatedText& text = newText(runtime.stage());
  text.animate(events);
  // The rate drops before the first frame, so even the update that is already due must be held
  // back.
  setAnimationRate(0);
  runtime.stepFrames(30);
  EXPECT_TRUE(text.updates.empty());
  setAnimationRate(15);
  runtime.stepFrames(30);
  // Fifteen is the plain count for one second: the second spent on hold is not made up with extra
  // updates.
  EXPECT_EQ(text.updates.size(), 15u);
}

TEST_F(TypeloomModifierAnimation, AnimatingAgainOnlyChangesTheSpeed) {
  AnimatedText& text = newText(runtime.stage());
  EXPECT_FALSE(text.animation.isAnimated());
  EXPECT_EQ(text.animation.rate(), 1);
  text.animate(events);
  // The second call must reuse the listener of the first. Here rate() is the speed factor, not the
  // updates per second, so 2.5 still gives 15 updates in thirty frames.
  text.animate(events, 2.5);
  EXPECT_TRUE(text.animation.isAnimated());
  EXPECT_EQ(text.animation.rate(), 2.5);
  EXPECT_EQ(events.frame.size(), 1u);
  runtime.stepFrames(30);
  EXPECT_EQ(text.updates.size(), 15u);
}

TEST_F(TypeloomModifierAnimation, StopEndsTheUpdatesAndKeepsTheSpeed) {
  AnimatedText& text = newText(runtime.stage());
  text.animation.stop();  // not animated: nothing to stop
  text.animate(events, 3);
  runtime.stepFrames(4);
  text.animation.stop();
  const std::size_t before = text.updates.size();
  runtime.stepFrames(30);
  EXPECT_EQ(text.updates.size(), before);
  EXPECT_FALSE(text.animation.isAnimated());
  EXPECT_EQ(text.animation.rate(), 3);
  // Stopping also takes the listener off the frame event, so a stopped text costs nothing per
  // frame.
  EXPECT_TRUE(events.frame.empty());

  text.animate(events);  // and it can start again
  runtime.stepFrames(30);
  EXPECT_GT(text.updates.size(), before);
}

TEST_F(TypeloomModifierAnimation, ARemovedTextIsNeverUpdatedAgain) {
  struct Case {
    const char* label;
    bool removeParent;
  } cases[] = {{"removed itself", false}, {"removed with its parent", true}};
  for (const Case& c : cases) {
    auto& parent = runtime.stage().add<platform::Group>();
    AnimatedText* text = &newText(parent);
    text->animate(events);
    runtime.stepFrames(3);
    const std::size_t before = text->updates.size();
    if (c.removeParent) {
      // Removing the parent takes the view along without a call on the view itself, so the
      // animation has to notice this through the lifetime watch.
      parent.removeSelf();
    } else {
      text->view.removeSelf();
    }
    runtime.stepFrames(30);  // the view's memory is released at the end of the first frame
    // From here on only the log and the animation may be read, since text->view refers to released
    // memory.
    EXPECT_EQ(text->updates.size(), before) << c.label;
    EXPECT_FALSE(text->animation.isAnimated()) << c.label;
    EXPECT_TRUE(events.frame.empty()) << c.label;
    text->animation.stop();  // stopping a removed text is harmless
    // In the other case the parent has already been released and must not be touched again.
    if (!c.removeParent) parent.removeSelf();
  }
}

TEST_F(TypeloomModifierAnimation, ATextDestroyedWhileAnimatedLeavesNoCallbackBehind) {
  platform::Group& view = runtime.stage().add<platform::Group>();
  int calls = 0;
  {
    // The inner scope destroys the animation while its view stays on the stage, so only the
    // animation's own end can take the callback away. The one call counted comes from the single
    // frame inside the scope.
    ModifierAnimation animation;
    animation.animate(events, frequency, view.lifetime().watch(), [&](double) { ++calls; });
    runtime.stepFrames(1);
  }
  runtime.stepFrames(30);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vostrel::typeloom
