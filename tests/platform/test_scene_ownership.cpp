// What a scene owns goes with it: timers, tweens, listeners tied to it and its view, when it is
// destroyed; a scene that is only kept hidden keeps them.
#include <gtest/gtest.h>

#include "platform/display/shapes.hpp"
#include "test_scene_fixture.hpp"

namespace platform::testing {
namespace {

// Counts kept outside the scene, so they can be read after it is gone.
struct Activity {
  int timerFired = 0;
  int framesSeen = 0;
  int viewTweenCancelled = 0;
  // Turns false once the rectangle is destroyed, so a test can ask whether the view is gone
  // without keeping it alive.
  Ref<DisplayObject> sprite;
};

// Starts a timer, a frame listener and two tweens, and reports to an Activity that has to outlive
// the scene.
class Busy : public Scene {
 public:
  explicit Busy(Activity& activity) : activity_(activity) {}

 protected:
  void onCreate(const SceneParams&) override {
    startTimer(1000, [this](const TimerEvent&) { ++activity_.timerFired; });
    // The frame signal belongs to the runtime and outlives the scene. Passing watch() ties the
    // listener to the scene; without it the lambda would go on using a dead this.
    runtime().events().frame.add([this](const FrameEvent&) { ++activity_.framesSeen; }, watch());
    auto& rect = view().add<Rect>(10, 10);
    activity_.sprite = rect;
    runtime().tweens().to(rect, {{Property::X, 400}}, {.time = 2000});
    // Runs for 5000 ms so that it is still unfinished when the scene is removed, and destroying
    // the view has to cancel it.
    runtime().tweens().to(view(), {{Property::Y, 10}},
                          {.time = 5000, .onCancel = [this](DisplayObject&) { ++activity_.viewTweenCancelled; }});
  }

 private:
  Activity& activity_;
};

class Ownership : public SceneFixture {
 protected:
  // The busy scene is already on screen when a test body starts, with its timer and tweens
  // running.
  Ownership() {
    scenes.registerScene("busy", [this] { return std::make_unique<Busy>(activity); });
    scenes.goTo("busy", instantly());
    settle();
  }
  Activity activity;
};

TEST_F(Ownership, ADestroyedSceneLeavesNothingRunning) {
  Ref<Scene> busy(scenes.findScene("busy"));
  rt.stepFrames(3);
  scenes.goTo("B", instantly());
  scenes.removeOtherScenes();
  // Both calls above are requests that are carried out on the clock, so nothing can be checked
  // until it has run.
  settle();
  EXPECT_FALSE(busy);
  EXPECT_FALSE(activity.sprite) << "its view went with it";
  EXPECT_EQ(activity.viewTweenCancelled, 1);
  EXPECT_EQ(rt.tweens().count(), 0u);
  EXPECT_EQ(rt.timers().count(), 0u);
  // Taken after the scene is gone; any later increase would mean that the listener survived it.
  const int framesAtDestroy = activity.framesSeen;
  EXPECT_GT(framesAtDestroy, 0);
  rt.advance(3000);  // under the sanitizer: nothing reaches the freed scene
  EXPECT_EQ(activity.timerFired, 0);
  EXPECT_EQ(activity.framesSeen, framesAtDestroy);
}

TEST_F(Ownership, AKeptSceneKeepsItsTimersAndTweens) {
  scenes.goTo("B", instantly());
  settle();
  // Carries the clock past the 1000 ms timer while the scene is hidden.
  rt.advance(1100);
  EXPECT_EQ(activity.timerFired, 1);
  const DisplayObject* sprite = activity.sprite.get();
  ASSERT_NE(sprite, nullptr);
  EXPECT_GT(sprite->x, 0.0);
  EXPECT_FALSE(scenes.findScene("busy")->view().isVisible);
  EXPECT_EQ(activity.viewTweenCancelled, 0);
}

// The overlay goes first, then the scenes. A has no exit entry because it left when B came in; B
// is still current, so it exits before it is destroyed.
TEST(SceneManagerEnd, DestroysEverySceneAndTheOverlay) {
  Runtime rt(logicOnly());
  // Stays outside the block because the scenes still write to it while the manager is being
  // destroyed.
  Journal journal;
  Actions actions;
  {
    SceneManager scenes(rt);
    for (const char* name : {"A", "B", "O"}) {
      scenes.registerScene(name, [&] { return std::make_unique<JournalScene>(journal, actions); });
    }
    scenes.goTo("A", {.transition = Transition::None});
    scenes.goTo("B", {.transition = Transition::None});
    scenes.openOverlay("O", {.transition = Transition::None});
    rt.stepFrames(1);
    // Drops the entries made while opening, so that what follows comes from the destructor alone.
    journal.clear();
  }
  EXPECT_EQ(journal, (Journal{"O.exit", "O.destroy", "A.destroy", "B.exit", "B.destroy"}));
  rt.stepFrames(2);
  EXPECT_EQ(rt.stage().numChildren(), 0u);
}

}  // namespace
}  // namespace platform::testing
