// The scene manager's beforeHandler signal: told of every handler, just before it runs.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/capture.hpp"
#include "test_scene_fixture.hpp"

namespace platform::testing {
namespace {

class SceneObserverTest : public SceneFixture {
 protected:
  // Writes "seen:A.onCreate" into the same journal the scenes write "A.create" into, so the
  // order of the two shows that the observer ran first.
  void observe(Watch owner = {}) {
    scenes.beforeHandler.add(
        [this](Scene& scene, std::string_view handler) {
          journal.push_back("seen:" + scene.name() + "." + std::string(handler));
        },
        std::move(owner));
  }
};

TEST_F(SceneObserverTest, HearsEveryHandlerJustBeforeItRuns) {
  observe();
  scenes.goTo("A", instantly());
  settle();
  OverlayOptions open;
  open.transition = Transition::None;
  scenes.openOverlay("O", open);
  settle();
  CloseOverlayOptions close;
  close.transition = Transition::None;
  scenes.closeOverlay(close);
  settle();
  scenes.removeAllScenes();
  settle();
  const Journal expected = {
      "seen:A.onCreate",        "A.create",
      "seen:A.onEnter",         "A.enter",
      "seen:O.onCreate",        "O.create",
      "seen:A.onOverlayOpened", "A.overlayOpened:O",
      "seen:O.onEnter",         "O.enter",
      "seen:O.onExit",          "O.exit",
      "seen:A.onOverlayClosed", "A.overlayClosed:O",
      "seen:O.onDestroy",       "O.destroy",
      "seen:A.onExit",          "A.exit",
      "seen:A.onDestroy",       "A.destroy",
  };
  EXPECT_EQ(journal, expected);
}

// What a scene wrapper reads at each step: the coming scene is current at its creation, and the
// opened overlay is known when the scene beneath hears of it.
TEST_F(SceneObserverTest, SeesTheManagerAsTheHandlerWillSeeIt) {
  std::vector<std::string> seen;
  Lifetime listening;  // the fixture's manager outlives `seen` and calls handlers as it goes
  scenes.beforeHandler.add(
      [&](Scene& scene, std::string_view handler) {
        seen.push_back(scene.name() + "." + std::string(handler) + " current=" +
                       scenes.currentSceneName() + " overlay=" + scenes.overlayName());
      },
      listening.watch());
  scenes.goTo("A", instantly());
  settle();
  OverlayOptions open;
  open.transition = Transition::None;
  scenes.openOverlay("O", open);
  settle();
  scenes.goTo("B", instantly());
  settle();
  const std::vector<std::string> expected = {
      "A.onCreate current=A overlay=",        "A.onEnter current=A overlay=",
      "O.onCreate current=A overlay=O",       "A.onOverlayOpened current=A overlay=O",
      "O.onEnter current=A overlay=O",        "O.onExit current=A overlay=",
      "A.onOverlayClosed current=A overlay=", "O.onDestroy current=A overlay=",
      "B.onCreate current=B overlay=",        "A.onExit current=B overlay=",
      "B.onEnter current=B overlay=",
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(SceneObserverTest, AFailingObserverIsReportedAndTheHandlerStillRuns) {
  ErrorCapture errors;
  Lifetime listening;
  scenes.beforeHandler.add(
      [](Scene&, std::string_view) { throw std::runtime_error("observer failed"); },
      listening.watch());
  scenes.goTo("A", instantly());
  settle();
  EXPECT_EQ(journal, (Journal{"A.create", "A.enter"}));
  ASSERT_EQ(errors.errors.size(), 2u);
  EXPECT_EQ(errors.errors[0].message, "observer failed");
}

TEST_F(SceneObserverTest, AnObserverTiedToAnOwnerGoesWithIt) {
  {
    Lifetime owner;
    observe(owner.watch());
    scenes.goTo("A", instantly());
    settle();
  }
  scenes.goTo("B", instantly());
  settle();
  EXPECT_EQ(journal, (Journal{"seen:A.onCreate", "A.create", "seen:A.onEnter", "A.enter",
                              "B.create", "A.exit", "B.enter"}));
}

}  // namespace
}  // namespace platform::testing
