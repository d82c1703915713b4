// The overlay: its result reaching the opener once, the completion in force along a chain of
// hand-overs, a fresh build at every opening, and what the look-ups answer meanwhile.
#include <gtest/gtest.h>

#include <memory>

#include "test_scene_fixture.hpp"

namespace platform::testing {
namespace {

// Checks who gets an overlay's result and when, with scene A already on screen and the journal
// cleared. Completions made by the fixture count their calls by name and keep the last result, so
// a test can tell a missing call from a repeated one. The table follows the one completion in
// force through openings, quiet closes and scene changes. The last tests cover rebuilding, shared
// context, the onClosed callback and the look-ups during a fade.
class Overlay : public SceneFixture {
 protected:
  void SetUp() override {
    scenes.goTo("A", instantly());
    settle();
    journal.clear();
  }

  // A completion that counts its calls under a name and keeps the last result.
  OverlayCompletion counted(const std::string& name) {
    // The name is captured by value because the completion runs frames later, when the caller's
    // string may be gone.
    return [this, name](const OverlayResult& result) {
      ++calls[name];
      last = result;
    };
  }
  static OverlayOptions with(OverlayCompletion onComplete) {
    OverlayOptions options;
    options.onComplete = std::move(onComplete);
    return options;
  }
  static CloseOverlayOptions quietly() { return CloseOverlayOptions{.quiet = true}; }

  std::map<std::string, int> calls;
  OverlayResult last;
};

TEST_F(Overlay, ResultReachesTheOpenerOnceAfterTheFadeOut) {
  scenes.openOverlay("O", with(counted("f")));
  settle();
  OverlayResult result;
  result.values = Json::array({true, {{"gold", 5}}});
  result.context = std::string("unit 3");
  scenes.closeOverlay({.timeMs = 200, .result = result});
  // Half of the 200 ms fade, so the overlay is still on its way out.
  rt.advance(100);
  EXPECT_EQ(calls["f"], 0) << "not before the overlay is gone";
  settle();
  EXPECT_EQ(calls["f"], 1);
  EXPECT_EQ(last.values, result.values);
  EXPECT_EQ(std::any_cast<std::string>(last.context), "unit 3");

  scenes.closeOverlay();  // nothing open: nothing in force any more
  settle();
  EXPECT_EQ(calls["f"], 1);
}

// The script gets a maker of counted completions, since the table is built before a fixture exists
// to count in. The expected map names only the completions that ran; an empty one means no call at
// all.
struct ChainCase {
  const char* title;
  std::function<void(SceneManager&, const std::function<OverlayCompletion(const char*)>&)> script;
  std::map<std::string, int> expected;
};

void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.title; }

// The rows treat the completion as a single slot. Opening an overlay sets it, or clears it when
// none is given; a quiet close leaves it alone; a plain close or a change of scene runs it and
// empties it; removing every scene empties it without a call.
const ChainCase kChains[] = {
    {"hand-over: the new opening's callback replaces the first",
     [](SceneManager& s, auto& cb) {
       s.openOverlay("O", {.onComplete = cb("f")});
       s.closeOverlay({.quiet = true});
       s.openOverlay("P", {.onComplete = cb("g")});
       s.closeOverlay();
     },
     {{"g", 1}}},
    {"hand-over to an overlay without a callback leaves none",
     [](SceneManager& s, auto& cb) {
       s.openOverlay("O", {.onComplete = cb("f")});
       s.closeOverlay({.quiet = true});
       // Opening P without a completion also discards f, which the quiet close had left in force.
       s.openOverlay("P");
       s.closeOverlay();
     },
     {}},
    {"back to the first overlay re-installs its callback",
     [](SceneManager& s, auto& cb) {
       s.openOverlay("O", {.onComplete = cb("f")});
       s.closeOverlay({.quiet = true});
       s.openOverlay("P", {.onComplete = cb("g")});
       s.closeOverlay({.quiet = true});
       s.openOverlay("O", {.onComplete = cb("f")});
       s.closeOverlay();
     },
     {{"f", 1}}},
    {"a close after a quiet one ends the chain with the callback in force",
     [](SceneManager& s, auto& cb) {
       s.openOverlay("O", {.onComplete = cb("f")});
       s.closeOverlay({.quiet = true});
       // No overlay is open by now, yet this close still runs f.
       s.closeOverlay();
     },
     {{"f", 1}}},
    {"opening over an open overlay replaces its callback",
     [](SceneManager& s, auto& cb) {
       s.openOverlay("O", {.onComplete = cb("f")});
       s.openOverlay("P", {.onComplete = cb("g")});
       s.closeOverlay();
     },
     {{"g", 1}}},
    {"going to another scene runs the callback with nothing",
     [](SceneManager& s, auto& cb) {
       s.openOverlay("O", {.onComplete = cb("f")});
       s.goTo("B");
     },
     {{"f", 1}}},
    {"removing every scene drops the callback",
     [](SceneManager& s, auto& cb) {
       s.openOverlay("O", {.onComplete = cb("f")});
       s.removeAllScenes();
     },
     {}},
};

// Inherits the set-up as well, so every script starts with A on screen.
class OverlayChain : public Overlay, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(OverlayChain, CallbackInForceRunsOnce) {
  GetParam().script(scenes, [this](const char* name) { return counted(name); });
  settle();
  scenes.closeOverlay();  // a stray close afterwards must not call anything again
  settle();
  // Zero counts are left out so that the map compares equal to rows that list only what ran.
  std::map<std::string, int> nonZero;
  for (const auto& [name, count] : calls) {
    if (count) nonZero[name] = count;
  }
  EXPECT_EQ(nonZero, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Scenes, OverlayChain, ::testing::ValuesIn(kChains),
                         [](const ::testing::TestParamInfo<ChainCase>& param) {
                           return caseName(param.param.title);
                         });

TEST_F(Overlay, GoingToAnotherSceneGivesAnEmptyResult) {
  scenes.openOverlay("O", with(counted("f")));
  settle();
  // Planted so that the check below can't pass on a value the completion never replaced.
  last.values = Json("stale");
  scenes.goTo("B");
  settle();
  // The opener gets an empty array rather than null.
  EXPECT_EQ(last.values, Json::array());
  EXPECT_FALSE(last.context.has_value());
}

TEST_F(Overlay, EachOpeningBuildsTheOverlayAnew) {
  Ref<Scene> first;
  bool seenFirst = false;
  actions["O.create"] = [&](Scene& o) {
    // Only the first showing is kept. The reference turns false once its scene is destroyed, which
    // is checked after the second opening.
    if (!seenFirst) first = o;
    seenFirst = true;
  };
  scenes.openOverlay("O", {.params = {Json{{"n", 1}}}});
  settle();
  ASSERT_TRUE(first);
  scenes.closeOverlay();
  scenes.openOverlay("O", {.params = {Json{{"n", 2}}}});
  settle();
  EXPECT_EQ(built["O"], 2);
  EXPECT_FALSE(first) << "the first showing was destroyed";
  ASSERT_NE(scenes.overlay(), nullptr);
  EXPECT_EQ(scenes.overlay()->params().data["n"], 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "O.create"), 2);
}

// The context holds a copy of the shared pointer, not of the record, so what the overlay writes is
// visible to the opener without any result being passed back.
TEST_F(Overlay, SharedRecordInTheContextTravelsWithTheOverlay) {
  auto record = std::make_shared<Json>(Json::object());
  actions["O.enter"] = [](Scene& o) {
    auto shared = std::any_cast<std::shared_ptr<Json>>(o.params().context);
    (*shared)["from"] = "O";
  };
  scenes.openOverlay("O", {.params = {Json::object(), record}});
  settle();
  EXPECT_EQ((*record)["from"], "O");
}

TEST_F(Overlay, OnClosedCanOpenTheNextOverlayAtOnce) {
  scenes.openOverlay("O", with(counted("f")));
  settle();
  journal.clear();
  // The callback runs once O is destroyed, so P opens with no overlay to replace. P brings no
  // completion of its own, and f is never called.
  scenes.closeOverlay({.quiet = true, .onClosed = [&] { scenes.openOverlay("P"); }});
  settle();
  EXPECT_EQ(journal, (Journal{"O.exit", "O.destroy", "P.create", "A.overlayOpened:P", "P.enter"}));
  EXPECT_EQ(scenes.overlayName(), "P");
  EXPECT_EQ(calls["f"], 0);
}

// Code that continues from onClosed needn't check first whether an overlay is open.
TEST_F(Overlay, OnClosedRunsAlsoWithNoOverlayOpen) {
  int closed = 0;
  scenes.closeOverlay({.onClosed = [&] { ++closed; }});
  settle();
  EXPECT_EQ(closed, 1);
}

TEST_F(Overlay, LookUpsFromOpeningUntilTheCloseBegins) {
  // The starting values show whether the handlers ran at all.
  std::string nameInCreate = "unset", nameInExit = "unset";
  actions["O.create"] = [&](Scene& o) { nameInCreate = o.scenes().overlayName(); };
  actions["O.exit"] = [&](Scene& o) { nameInExit = o.scenes().overlayName(); };
  scenes.openOverlay("O", {.modal = false});
  rt.stepFrames(1);
  EXPECT_EQ(nameInCreate, "O");
  EXPECT_EQ(scenes.overlayName(), "O");
  EXPECT_FALSE(scenes.overlayIsModal());
  EXPECT_EQ(scenes.currentSceneName(), "A") << "an overlay is not the current scene";
  EXPECT_TRUE(scenes.overlay()->isOverlay());
  settle();
  scenes.closeOverlay();
  // One frame starts the close: the exit handler has run and the look-ups no longer find the
  // overlay, although its transition goes on. Use transitioning, not a null overlay, to learn
  // whether the fade has ended.
  rt.stepFrames(1);
  EXPECT_EQ(nameInExit, "");
  EXPECT_EQ(scenes.overlay(), nullptr) << "closing, though still fading out";
  EXPECT_TRUE(scenes.transitioning());
  settle();
  EXPECT_EQ(scenes.overlayName(), "");
}

}  // namespace
}  // namespace platform::testing
