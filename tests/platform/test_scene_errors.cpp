// Failures inside scene code: a throwing handler, factory or completion is reported once and
// the navigation around it still completes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/capture.hpp"
#include "test_scene_fixture.hpp"

namespace platform::testing {
namespace {

// Makes scene handlers, factories and overlay completions throw, and checks that the error handler
// hears of it while the queue of requests runs on. The parameterised test plays one fixed script
// once per row, with a different handler throwing each time, and expects the same journal
// throughout. The remaining tests cover scenes that can't be built and a completion that throws.
struct ThrowingCase {
  const char* handler;  // the journal entry whose handler throws
  const char* context;  // what the report names
};

// GoogleTest finds this by argument type and uses it to print the parameter.
void PrintTo(const ThrowingCase& c, std::ostream* out) { *out << c.handler; }

// The rows follow the order in which the script reaches the handlers, and together they cover its
// whole journal.
const ThrowingCase kThrowing[] = {
    {"A.create", "scene A onCreate"},
    {"A.enter", "scene A onEnter"},
    {"O.create", "scene O onCreate"},
    {"A.overlayOpened:O", "scene A onOverlayOpened"},
    {"O.enter", "scene O onEnter"},
    {"O.exit", "scene O onExit"},
    {"A.overlayClosed:O", "scene A onOverlayClosed"},
    {"O.destroy", "scene O onDestroy"},
    {"B.create", "scene B onCreate"},
    {"A.exit", "scene A onExit"},
    {"B.enter", "scene B onEnter"},
    {"A.destroy", "scene A onDestroy"},
};

class ThrowingHandler : public SceneFixture, public ::testing::WithParamInterface<ThrowingCase> {};

TEST_P(ThrowingHandler, IsReportedAndTheNavigationCompletes) {
  ErrorCapture errors;
  // The journal scene writes its entry before it runs the action, so the throwing handler still
  // appears in the journal.
  actions[GetParam().handler] = [](Scene&) { throw std::runtime_error("boom"); };
  int completions = 0;
  scenes.goTo("A");
  scenes.openOverlay("O", {.onComplete = [&](const OverlayResult&) { ++completions; }});
  scenes.closeOverlay();
  scenes.goTo("B");
  scenes.removeOtherScenes();
  settle();

  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(errors.errors[0].context, GetParam().context);
  EXPECT_EQ(errors.errors[0].message, "boom");
  EXPECT_EQ(journal, (Journal{"A.create", "A.enter", "O.create", "A.overlayOpened:O", "O.enter", "O.exit",
                              "A.overlayClosed:O", "O.destroy", "B.create", "A.exit", "B.enter", "A.destroy"}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(scenes.currentSceneName(), "B");
  EXPECT_EQ(scenes.sceneNames(), (std::vector<std::string>{"B"}));
}

INSTANTIATE_TEST_SUITE_P(Scenes, ThrowingHandler, ::testing::ValuesIn(kThrowing),
                         [](const ::testing::TestParamInfo<ThrowingCase>& param) {
                           // Contexts differ from row to row, as test names must: "scene A
                           // onCreate" becomes scene_A_onCreate.
                           return caseName(param.param.context);
                         });

using Failures = SceneFixture;

TEST_F(Failures, ASceneWhoseFactoryThrowsIsNotEnteredAndTheOldOneStays) {
  // The return type has to be spelled out, since a body that only throws would be deduced as void.
  scenes.registerScene("broken", []() -> std::unique_ptr<Scene> { throw std::runtime_error("no memory card"); });
  ErrorCapture errors;
  LogCapture logged("ERROR");
  scenes.goTo("A", instantly());
  scenes.goTo("broken");
  scenes.goTo("B", instantly());  // later requests still run
  settle();
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(errors.errors[0].context, "scene factory broken");
  EXPECT_EQ(logged.lines.size(), 1u);
  // A gets its exit only when B arrives, so the failed change never took it off the screen.
  EXPECT_EQ(journal, (Journal{"A.create", "A.enter", "B.create", "A.exit", "B.enter"}));
}

TEST_F(Failures, AnOverlayThatCannotBeMadeAnswersItsOpenerAtOnce) {
  // A factory may also return null without throwing. That gives a line in the error log, and the
  // opener is still answered.
  scenes.registerScene("empty", [] { return std::unique_ptr<Scene>(); });
  LogCapture logged("ERROR");
  int completions = 0;
  // Adds 1 only for an empty result, so the total of 1 checks the call and its content together.
  scenes.openOverlay("empty", {.onComplete = [&](const OverlayResult& r) { completions += r.values.empty(); }});
  settle();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(scenes.overlay(), nullptr);
  EXPECT_EQ(logged.lines.size(), 1u);
}

TEST_F(Failures, AThrowingCompletionIsReportedAndLaterRequestsRun) {
  ErrorCapture errors;
  scenes.goTo("A", instantly());
  scenes.openOverlay("O", {.onComplete = [](const OverlayResult&) { throw std::runtime_error("late"); }});
  scenes.closeOverlay();
  scenes.goTo("B", instantly());
  settle();
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(errors.errors[0].context, "overlay completion");
  EXPECT_EQ(scenes.currentSceneName(), "B");
}

}  // namespace
}  // namespace platform::testing
