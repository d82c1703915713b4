// The cleanUp option: a tween that takes its object out of the display when it completes.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/tween.hpp"
#include "support/capture.hpp"

namespace platform {
namespace {

using P = Property;
using testing::ErrorCapture;

constexpr double kFrameMs = 1000.0 / 30;

class TweenCleanUpTest : public ::testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) tweens.update(++frame_ * kFrameMs);
  }

  Stage stage;
  Tweens tweens;
  Group& layer = stage.add<Group>();
  int frame_ = 0;
};

TEST_F(TweenCleanUpTest, RemovesTheTargetOnlyWhenItCompletes) {
  struct Case {
    const char* name;
    bool cleanUp;
    int iterations;
    bool fromTween;
    bool cancelMidway;
    bool removedAfter;
  };
  const std::vector<Case> cases = {
      {"to, cleanUp", true, 1, false, false, true},
      {"from, cleanUp", true, 1, true, false, true},
      {"three runs, cleanUp", true, 3, false, false, true},
      {"without cleanUp", false, 1, false, false, false},
      {"endless, cleanUp", true, 0, false, false, false},
      {"cancelled, cleanUp", true, 1, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rect& rect = layer.add<Rect>(10, 10);
    const Ref<Rect> ref = rect;
    TweenOptions options{.time = 100, .iterations = c.iterations, .cleanUp = c.cleanUp};
    const TweenHandle handle = c.fromTween ? tweens.from(rect, {{P::X, 50}}, options)
                                           : tweens.to(rect, {{P::X, 50}}, options);
    frames(2);
    if (c.cancelMidway) tweens.cancel(handle);
    frames(30);
    EXPECT_EQ(ref.get() == nullptr, c.removedAfter);
    if (Rect* left = ref.get()) left->removeSelf();
    stage.releaseRemoved();
  }
}

TEST_F(TweenCleanUpTest, TheCompletionHandlerRunsFirstWithTheObjectStillShown) {
  Rect& rect = layer.add<Rect>(10, 10);
  const Ref<Rect> ref = rect;
  std::vector<Group*> parentsSeen;
  tweens.to(rect, {{P::Alpha, 0}},
            {.time = 100,
             .onComplete = [&](DisplayObject& o) { parentsSeen.push_back(o.parent()); },
             .cleanUp = true});
  frames(5);
  ASSERT_EQ(parentsSeen.size(), 1u);
  EXPECT_EQ(parentsSeen[0], &layer);
  EXPECT_FALSE(ref);
  EXPECT_EQ(layer.numChildren(), 0u);
}

TEST_F(TweenCleanUpTest, AHandlerThatRemovesOrFailsStillLeavesTheObjectRemovedOnce) {
  const std::vector<std::pair<const char*, std::function<void(DisplayObject&)>>> handlers = {
      {"removes the object itself", [](DisplayObject& o) { o.removeSelf(); }},
      {"removes its parent", [](DisplayObject& o) { o.parent()->removeSelf(); }},
      {"throws", [](DisplayObject&) { throw std::runtime_error("handler failed"); }},
  };
  for (const auto& [name, handler] : handlers) {
    SCOPED_TRACE(name);
    Group& holder = layer.add<Group>();
    Rect& rect = holder.add<Rect>(10, 10);
    const Ref<Rect> ref = rect;
    ErrorCapture errors;
    tweens.to(rect, {{P::X, 5}}, {.time = 50, .onComplete = handler, .cleanUp = true});
    frames(3);
    EXPECT_FALSE(ref);
    EXPECT_LE(errors.errors.size(), 1u);
    holder.removeSelf();
    stage.releaseRemoved();
  }
}

// Off any stage, removal frees the object at once: the handler must have run before that, and
// nothing may touch the object after it (the sanitizer run checks the latter).
TEST_F(TweenCleanUpTest, AnObjectOutsideAnyStageIsFreedOnlyAfterItsHandler) {
  Group offStage;
  Rect& rect = offStage.add<Rect>(10, 10);
  double alphaSeen = -1;
  tweens.to(
      rect, {{P::Alpha, 0.25}},
      {.time = 50, .onComplete = [&](DisplayObject& o) { alphaSeen = o.alpha; }, .cleanUp = true});
  frames(3);
  EXPECT_DOUBLE_EQ(alphaSeen, 0.25);
  EXPECT_EQ(offStage.numChildren(), 0u);
  EXPECT_EQ(tweens.count(), 0u);
}

}  // namespace
}  // namespace platform
