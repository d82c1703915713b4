// Transitions on the stepped clock: the alpha of the views frame by frame, when handlers run
// within a change, and touches held back while views move or a modal overlay is open.
#include <gtest/gtest.h>

#include "platform/display/shapes.hpp"
#include "test_scene_fixture.hpp"

namespace platform::testing {
namespace {

constexpr double kFrameMs = 1000.0 / 30;

class Transitions : public SceneFixture {
 protected:
  // A on screen at once; the change under test starts at the next frame, at elapsed 0.
  void startWith(const std::string& next, GoToOptions options) {
    // A has to be fully entered before the journal is cleared, or its own create and enter entries
    // would mix with those of the change under test.
    scenes.goTo("A", instantly());
    settle();
    journal.clear();
    scenes.goTo(next, std::move(options));
    rt.stepFrames(1);
  }
  // The scene must already exist, since the result of findScene is used unchecked.
  double alphaOf(const std::string& name) { return scenes.findScene(name)->view().alpha; }
  bool shown(const std::string& name) { return scenes.findScene(name)->view().isVisible; }
};

// One row of expected alphas; frames count from the start of the change, not from the row before.
struct AlphaAt {
  int framesAfterStart;  // 3 frames = 100 ms
  double a, b;
};

TEST_F(Transitions, FadeTakesTheOldOutThenTheNewIn) {
  startWith("B", {.transition = Transition::Fade, .timeMs = 500});
  // Each half of the fade gets 250 of the 500 ms. After 3 frames (100 ms) A is at 1 - 100/250 =
  // 0.6; after 9 frames (300 ms) A is gone and B is at 50/250 = 0.2.
  const AlphaAt expected[] = {{0, 1, 0}, {3, 0.6, 0}, {6, 0.2, 0}, {9, 0, 0.2}, {12, 0, 0.6}};
  int at = 0;
  for (const AlphaAt& e : expected) {
    // Steps only the difference from the last row, as the table holds absolute frame counts.
    rt.stepFrames(e.framesAfterStart - at);
    at = e.framesAfterStart;
    EXPECT_NEAR(alphaOf("A"), e.a, 1e-9) << "after " << at << " frames";
    EXPECT_NEAR(alphaOf("B"), e.b, 1e-9) << "after " << at << " frames";
  }
  EXPECT_EQ(journal, (Journal{"B.create", "A.exit"})) << "entered only when the fade is over";
  // 15 frames are the full 500 ms, the point at which B enters and A is hidden.
  rt.stepFrames(15 - at);
  EXPECT_EQ(journal.back(), "B.enter");
  EXPECT_DOUBLE_EQ(alphaOf("B"), 1);
  EXPECT_FALSE(shown("A"));
  EXPECT_DOUBLE_EQ(alphaOf("A"), 1) << "the kept view is ready for its next visit";
  EXPECT_FALSE(scenes.transitioning());
}

// Both alphas run over the whole 500 ms: 100 ms in, B is at 100/500 = 0.2 and A at 0.8; at 400 ms
// the two have swapped.
TEST_F(Transitions, CrossFadeMovesBothAtOnce) {
  startWith("B", {.transition = Transition::CrossFade, .timeMs = 500});
  rt.stepFrames(3);
  EXPECT_NEAR(alphaOf("A"), 0.8, 1e-9);
  EXPECT_NEAR(alphaOf("B"), 0.2, 1e-9);
  rt.stepFrames(9);
  EXPECT_NEAR(alphaOf("A"), 0.2, 1e-9);
  EXPECT_NEAR(alphaOf("B"), 0.8, 1e-9);
}

// The single frame stepped by startWith is enough for create, exit and enter to have run, in that
// order.
TEST_F(Transitions, NoneChangesWithinTheFrame) {
  startWith("B", instantly());
  EXPECT_EQ(journal, (Journal{"B.create", "A.exit", "B.enter"}));
  EXPECT_FALSE(shown("A"));
  EXPECT_TRUE(shown("B"));
  EXPECT_DOUBLE_EQ(alphaOf("B"), 1);
}

TEST_F(Transitions, OverlayFadesInAndOutOverItsTimes) {
  scenes.goTo("A", instantly());
  scenes.openOverlay("O", {.timeMs = 300});
  rt.stepFrames(1);  // A, then the overlay's fade from elapsed 0
  DisplayObject& view = scenes.overlay()->view();
  EXPECT_DOUBLE_EQ(view.alpha, 0);
  // 100 of the 300 ms, hence a third; the six frames after it complete the fade.
  rt.stepFrames(3);
  EXPECT_NEAR(view.alpha, 1.0 / 3, 1e-9);
  rt.stepFrames(6);
  EXPECT_DOUBLE_EQ(view.alpha, 1);
  EXPECT_EQ(journal.back(), "O.enter");
  // The plain reference above dangles once the overlay is destroyed, so the end of the close is
  // watched through a Ref.
  Ref<DisplayObject> closing(view);
  scenes.closeOverlay({.timeMs = 200});
  // The first frame is elapsed 0, so four frames make 100 of the 200 ms and the alpha is one half.
  // Three more go past the end.
  rt.stepFrames(4);  // the close starts at the first of these frames
  ASSERT_TRUE(closing);
  EXPECT_NEAR(closing->alpha, 0.5, 1e-9);
  rt.stepFrames(3);
  EXPECT_FALSE(closing) << "the view goes with the overlay";
}

class SceneTouches : public Transitions {
 protected:
  // Gives a scene a full-screen touch area that notes the touches beginning on it (and those
  // cancelled under it).
  void touchable(const std::string& name) {
    // Runs when the named scene is created, so touchable has to be called before the first goTo to
    // it.
    actions[name + ".create"] = [this](Scene& s) {
      auto& area = s.view().add<Rect>(480, 320);
      // The position is the middle of the rectangle, so this covers 0 to 480 by 0 to 320.
      area.x = 240;
      area.y = 160;
      area.touch.add([this, n = s.name()](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) {
          // Focus keeps the touch tied to this area, so that its cancellation is reported here
          // when the scene changes.
          rt.touches().setFocus(e.target, e.id);
          reached.push_back(n);
        }
        if (e.phase == TouchPhase::Cancelled) reached.push_back(n + " cancelled");
        return true;
      });
    };
  }
  // Returns whether the beginning was handled; the result of the end is ignored. It uses touch id
  // 1, so it does not disturb a finger held under another id.
  bool tapAt(double x, double y) {
    const bool handled = rt.injectTouch(1, TouchPhase::Began, x, y);
    rt.injectTouch(1, TouchPhase::Ended, x, y);
    return handled;
  }
  std::vector<std::string> reached;
};

TEST_F(SceneTouches, BlockedWhileAChangeRunsAndFingersOnTheOldSceneCancelled) {
  touchable("A");
  touchable("B");
  scenes.goTo("A", instantly());
  settle();
  rt.injectTouch(7, TouchPhase::Began, 10, 10);  // held down on A through the change
  scenes.goTo("B");
  // Stops part of the way through the default transition, while touches are still held back.
  rt.stepFrames(6);
  EXPECT_TRUE(tapAt(240, 160)) << "the blocker takes it";
  // The tap adds no entry of its own: A has just the finger that began before the change and its
  // cancellation.
  EXPECT_EQ(reached, (std::vector<std::string>{"A", "A cancelled"}));
  settle();
  EXPECT_TRUE(tapAt(240, 160));
  EXPECT_EQ(reached.back(), "B");
}

TEST_F(SceneTouches, ModalOverlayKeepsThemFromTheSceneBeneath) {
  touchable("A");
  scenes.goTo("A", instantly());
  scenes.openOverlay("O");
  settle();
  EXPECT_TRUE(tapAt(20, 20)) << "nothing of the overlay is there, yet it is modal";
  EXPECT_TRUE(reached.empty());
  scenes.closeOverlay();
  settle();
  tapAt(20, 20);
  EXPECT_EQ(reached, (std::vector<std::string>{"A"}));
}

// With modal off, the same tap reaches A while the overlay is still open.
TEST_F(SceneTouches, NonModalOverlayLetsThemThrough) {
  touchable("A");
  scenes.goTo("A", instantly());
  scenes.openOverlay("O", {.modal = false});
  settle();
  tapAt(20, 20);
  EXPECT_EQ(reached, (std::vector<std::string>{"A"}));
}

// A scene asks for its own removal from inside its listener. The requests must wait, because
// destroying it at once would free the lambda that is still running.
TEST_F(SceneTouches, ASceneGoesOnFromItsOwnTouchListener) {
  struct Button : Scene {
    // Points outside the scene, so the result can be read after the scene is destroyed.
    bool* intactAfterRequest = nullptr;
    void onCreate(const SceneParams&) override {
      auto& button = view().add<Rect>(100, 100);
      button.x = 50;
      button.y = 50;
      button.touch.add([this](const TouchEvent& e) {
        // Acts on release; the other phases are just reported as handled.
        if (e.phase != TouchPhase::Ended) return true;
        scenes().goTo("B", {.transition = Transition::None});
        scenes().removeOtherScenes();
        // Still here, view and all, until the listener has returned.
        *intactAfterRequest = view().numChildren() == 1 && scenes().currentSceneName() == "menu";
        return true;
      });
    }
  };
  Ref<Scene> menu;
  bool intact = false;
  scenes.registerScene("menu", [&] {
    auto scene = std::make_unique<Button>();
    scene->intactAfterRequest = &intact;
    // Watches the scene before ownership passes to the manager.
    menu = *scene;
    return scene;
  });
  scenes.goTo("menu", instantly());
  settle();
  EXPECT_TRUE(tapAt(50, 50));
  EXPECT_TRUE(intact);
  // The tap was injected between frames, so the change is still pending and the scene alive until
  // the next step.
  EXPECT_TRUE(menu);
  rt.stepFrames(1);
  EXPECT_EQ(scenes.currentSceneName(), "B");
  EXPECT_FALSE(menu) << "destroyed once the listener had returned";
  // Lists scenes that exist, not those registered: "menu" is still registered but no longer in the
  // list.
  EXPECT_EQ(scenes.sceneNames(), (std::vector<std::string>{"B"}));
}

}  // namespace
}  // namespace platform::testing
