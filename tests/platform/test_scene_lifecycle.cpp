// The order of scene and overlay handlers across changes, returns, hand-overs and removals,
// including requests made from inside the handlers themselves.
#include <gtest/gtest.h>

#include "test_scene_fixture.hpp"

namespace platform::testing {
namespace {

// Runs scripts of scene and overlay requests against a SceneManager and compares the journal of
// handlers with an expected list. Each table row queues its requests before a frame has run;
// settling then carries them out one after another, along with those that handlers add on the way.
// The tests after the table look at single rules: when a request takes effect, which names are
// refused, which scene counts as current and which params a handler gets.
struct LifecycleCase {
  const char* title;
  std::function<void(SceneManager&)> requests;
  Journal expected;
  std::string currentAfter;
  // Listed in the order the scenes were made, not last shown: after A, B and A again it is still
  // A, B. Once A is removed and made afresh, it is B, A.
  std::vector<std::string> liveAfter;
  // Keyed by journal entry, such as "A.exit". The default initialiser lets rows without actions
  // leave the field out.
  std::map<std::string, std::function<void(Scene&)>> actions{};
};

void PrintTo(const LifecycleCase& c, std::ostream* out) { *out << c.title; }

// Uses the default transition, so the rows also cover changes that may take more than one frame.
void toScene(SceneManager& s, const char* name) { s.goTo(name); }

// Some rules show in many rows. The incoming scene is created before the outgoing one exits, and
// entered after that. An overlay is created, then the scene beneath is told, then the overlay is
// entered; on closing it exits, the scene is told, and only then is it destroyed. A handler that
// makes a request doesn't interrupt the change under way: the change finishes first.
const LifecycleCase kCases[] = {
    {"first scene", [](SceneManager& s) { toScene(s, "A"); }, {"A.create", "A.enter"}, "A", {"A"}},
    {"to another scene, the first one kept",
     [](SceneManager& s) { toScene(s, "A"); toScene(s, "B"); },
     {"A.create", "A.enter", "B.create", "A.exit", "B.enter"}, "B", {"A", "B"}},
    {"back to a kept scene: entered again, not made again",
     [](SceneManager& s) { toScene(s, "A"); toScene(s, "B"); toScene(s, "A"); },
     {"A.create", "A.enter", "B.create", "A.exit", "B.enter", "B.exit", "A.enter"}, "A", {"A", "B"}},
    {"back after the others were removed: made afresh",
     [](SceneManager& s) { toScene(s, "A"); toScene(s, "B"); s.removeOtherScenes(); toScene(s, "A"); },
     {"A.create", "A.enter", "B.create", "A.exit", "B.enter", "A.destroy", "A.create", "B.exit", "A.enter"},
     "A", {"B", "A"}},
    {"to the scene on screen: nothing",
     [](SceneManager& s) { toScene(s, "A"); toScene(s, "A"); }, {"A.create", "A.enter"}, "A", {"A"}},
    {"remove every scene (reboot): the one on screen exits first",
     [](SceneManager& s) { toScene(s, "A"); toScene(s, "B"); s.removeAllScenes(); },
     {"A.create", "A.enter", "B.create", "A.exit", "B.enter", "A.destroy", "B.exit", "B.destroy"}, "", {}},
    {"remove the scene on screen by name",
     [](SceneManager& s) { toScene(s, "A"); s.removeScene("A"); },
     {"A.create", "A.enter", "A.exit", "A.destroy"}, "", {}},
    {"overlay opened and closed over a scene",
     [](SceneManager& s) { toScene(s, "A"); s.openOverlay("O"); s.closeOverlay(); },
     {"A.create", "A.enter", "O.create", "A.overlayOpened:O", "O.enter", "O.exit", "A.overlayClosed:O",
      "O.destroy"},
     "A", {"A"}},
    {"quiet close: the scene beneath is not told",
     [](SceneManager& s) {
       toScene(s, "A");
       s.openOverlay("O");
       // The only entry missing compared with a plain close is A.overlayClosed:O.
       s.closeOverlay({.quiet = true});
     },
     {"A.create", "A.enter", "O.create", "A.overlayOpened:O", "O.enter", "O.exit", "O.destroy"}, "A", {"A"}},
    {"opening over an open overlay replaces it",
     [](SceneManager& s) {
       toScene(s, "A");
       s.openOverlay("O");
       // O is exited and destroyed before P is created, and A hears of P's opening without having
       // been told that O closed.
       s.openOverlay("P");
       s.closeOverlay();
     },
     {"A.create", "A.enter", "O.create", "A.overlayOpened:O", "O.enter", "O.exit", "O.destroy", "P.create",
      "A.overlayOpened:P", "P.enter", "P.exit", "A.overlayClosed:P", "P.destroy"},
     "A", {"A"}},
    {"going to another scene closes the overlay first",
     [](SceneManager& s) { toScene(s, "A"); s.openOverlay("O"); toScene(s, "B"); },
     {"A.create", "A.enter", "O.create", "A.overlayOpened:O", "O.enter", "O.exit", "A.overlayClosed:O",
      "O.destroy", "B.create", "A.exit", "B.enter"},
     "B", {"A", "B"}},
    {"remove every scene with an overlay open",
     [](SceneManager& s) { toScene(s, "A"); s.openOverlay("O"); s.removeAllScenes(); },
     {"A.create", "A.enter", "O.create", "A.overlayOpened:O", "O.enter", "O.exit", "O.destroy", "A.exit",
      "A.destroy"},
     "", {}},
    {"a scene going on from its own create handler is entered first",
     [](SceneManager& s) { toScene(s, "A"); },
     {"A.create", "A.enter", "B.create", "A.exit", "B.enter"}, "B", {"A", "B"},
     {{"A.create", [](Scene& a) { a.scenes().goTo("B"); }}}},
    {"a scene removing itself from its exit handler goes once the change is over",
     [](SceneManager& s) { toScene(s, "A"); toScene(s, "B"); },
     {"A.create", "A.enter", "B.create", "A.exit", "B.enter", "A.destroy"}, "B", {"B"},
     {{"A.exit", [](Scene& a) { a.scenes().removeScene(a.name()); }}}},
    {"a scene removing the others from its enter handler survives",
     [](SceneManager& s) { toScene(s, "A"); toScene(s, "B"); toScene(s, "C"); },
     {"A.create", "A.enter", "B.create", "A.exit", "B.enter", "C.create", "B.exit", "C.enter", "A.destroy",
      "B.destroy"},
     "C", {"C"}, {{"C.enter", [](Scene& c) { c.scenes().removeOtherScenes(); }}}},
    {"an overlay closing itself from its enter handler",
     [](SceneManager& s) { toScene(s, "A"); s.openOverlay("O"); },
     {"A.create", "A.enter", "O.create", "A.overlayOpened:O", "O.enter", "O.exit", "A.overlayClosed:O",
      "O.destroy"},
     "A", {"A"}, {{"O.enter", [](Scene& o) { o.scenes().closeOverlay(); }}}},
};

// Each row gets its own fixture, hence a fresh runtime, manager and journal.
class Lifecycle : public SceneFixture, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(Lifecycle, HandlersRunInOrder) {
  const LifecycleCase& c = GetParam();
  // Copied into the fixture's map because the scenes hold a reference to that one. It must be
  // filled before settle, when the handlers run.
  actions = c.actions;
  c.requests(scenes);
  settle();
  EXPECT_EQ(journal, c.expected);
  EXPECT_EQ(scenes.currentSceneName(), c.currentAfter);
  EXPECT_EQ(scenes.sceneNames(), c.liveAfter);
  EXPECT_EQ(scenes.overlay(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& param) {
                           // Titles have to stay distinct after the replacement, in which "first
                           // scene" becomes first_scene.
                           return caseName(param.param.title);
                         });

using Requests = SceneFixture;

// Without a transition, a single frame is enough for both create and enter.
TEST_F(Requests, NothingChangesUntilTheNextFrame) {
  scenes.goTo("A", instantly());
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(scenes.currentScene(), nullptr);
  rt.stepFrames(1);
  EXPECT_EQ(journal, (Journal{"A.create", "A.enter"}));
  EXPECT_EQ(scenes.currentSceneName(), "A");
}

TEST_F(Requests, UnknownNamesAreRefusedAndNothingIsQueued) {
  EXPECT_FALSE(scenes.goTo("nowhere"));
  EXPECT_FALSE(scenes.openOverlay("nothing"));
  EXPECT_TRUE(scenes.idle());
  EXPECT_FALSE(scenes.isRegistered("nowhere"));
  EXPECT_TRUE(scenes.isRegistered("A"));
}

// B is already current while A has yet to exit, since the exit comes after B's create. Code in a
// create handler therefore can't use the current scene to find the one being left.
TEST_F(Requests, TheIncomingSceneIsCurrentFromItsCreateHandler) {
  std::string seenInCreate;
  actions["B.create"] = [&](Scene& b) { seenInCreate = b.scenes().currentSceneName(); };
  scenes.goTo("A", instantly());
  scenes.goTo("B");
  settle();
  EXPECT_EQ(seenInCreate, "B");
  EXPECT_EQ(scenes.findScene("A")->name(), "A");
  // O is registered but was never made, and the look-up doesn't build it.
  EXPECT_EQ(scenes.findScene("O"), nullptr);
}

// The scene is kept while A is on screen, so the second visit skips create and only enter gets the
// new params.
TEST_F(Requests, ParamsReachCreateAndEachEnter) {
  struct Seen : Scene {
    std::vector<std::string> log;
    void onCreate(const SceneParams& p) override { log.push_back("create " + p.data.dump()); }
    void onEnter(const SceneParams& p) override {
      // The cast needs the exact stored type and throws on another one. That is why the contexts
      // below are wrapped in std::string: a bare literal would be stored as a const char pointer.
      log.push_back("enter " + p.data.dump() + " " + std::any_cast<std::string>(p.context));
    }
  };
  Seen* seen = nullptr;
  scenes.registerScene("seen", [&] {
    auto scene = std::make_unique<Seen>();
    // The manager owns the scene. The pointer stays usable to the end because nothing in this test
    // removes the scene.
    seen = scene.get();
    return scene;
  });
  scenes.goTo("seen", instantly({Json{{"fromTop", true}}, std::string("game")}));
  scenes.goTo("A", instantly());
  scenes.goTo("seen", instantly({Json{{"agentId", 7}}, std::string("game again")}));
  settle();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->log, (std::vector<std::string>{"create {\"fromTop\":true}", "enter {\"fromTop\":true} game",
                                                 "enter {\"agentId\":7} game again"}));
}

}  // namespace
}  // namespace platform::testing
