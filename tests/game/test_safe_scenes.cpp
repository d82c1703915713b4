// The scene wrapper: lifecycle logs, the names scenes are logged under, the overlay on screen,
// and errors in handlers passing through untouched.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "nav/safe_scenes.hpp"
#include "support/capture.hpp"
#include "support/runtime_options.hpp"

namespace vostrel {
namespace {

using platform::testing::ErrorCapture;
using platform::testing::LogCapture;

// Runs what the test put under "name.handler" ("home.create") inside that handler.
using Actions = std::map<std::string, std::function<void()>>;

// A scene whose handlers do whatever the test has put in the shared map. The look-up happens as
// the handler runs, so a test may add or change actions after the scene was registered or even
// made. The map is held by reference and must outlive the scene.
class ActingScene : public platform::Scene {
 public:
  explicit ActingScene(Actions& actions) : actions_(actions) {}

 protected:
  void onCreate(const platform::SceneParams&) override { act("create"); }
  void onEnter(const platform::SceneParams&) override { act("enter"); }
  void onExit() override { act("exit"); }
  void onDestroy() override { act("destroy"); }

 private:
  void act(const std::string& handler) {
    // Uses find and not operator[], which would insert an empty function under the missing name
    // and then throw when calling it. A handler without an action does nothing.
    if (auto it = actions_.find(name() + "." + handler); it != actions_.end()) it->second();
  }
  Actions& actions_;
};

class SafeScenesTest : public ::testing::Test {
 protected:
  SafeScenesTest() {
    // Only these names can be opened by the tests. The factory makes a new object each time, so a
    // scene made again after its removal starts afresh.
    for (const char* name : {"top", "home", "mission", "overlays/menuShop", "overlays/mail"}) {
      scenes.registerScene(name, [this] { return std::make_unique<ActingScene>(actions); });
    }
  }

  // Without a transition, only the navigation itself has to finish before settle() returns.
  void goTo(const std::string& name) {
    scenes.goTo(name, {.transition = platform::Transition::None});
    settle();
  }
  void open(const std::string& name) {
    scenes.openOverlay(name, {.transition = platform::Transition::None});
    settle();
  }
  void close() {
    scenes.closeOverlay({.transition = platform::Transition::None});
    settle();
  }
  // Steps frame by frame until the manager is idle. The limit of 100 frames keeps a navigation
  // that never ends from hanging the test; reaching it is not reported here, so it shows up in the
  // expectations that follow.
  void settle() {
    for (int i = 0; i < 100 && !scenes.idle(); ++i) rt.stepFrames(1);
  }

  // The INFO lines of the wrapper, tabs shown as blanks.
  std::vector<std::string> lifecycle(const LogCapture& log) const {
    std::vector<std::string> lines;
    for (std::string line : log.lines) {
      // Searching backwards from position 0 can match only at the start, so this keeps just the
      // lines that begin with the wrapper's prefix.
      if (line.rfind("Scene\t", 0) != 0) continue;
      for (char& c : line) c = c == '\t' ? ' ' : c;
      lines.push_back(line);
    }
    return lines;
  }

  // The order of these members matters. The manager is built on the runtime and the wrapper on the
  // manager, and destruction runs the other way, so the manager is gone before the actions its
  // scenes refer to.
  platform::Runtime rt{platform::testing::logicOnly()};
  Actions actions;
  platform::SceneManager scenes{rt};
  SafeScenes safe{scenes};
};

TEST_F(SafeScenesTest, LogsEveryLifecycleHandlerBeforeItRuns) {
  LogCapture log("INFO");
  std::vector<std::size_t> linesWhenCreated;
  // Runs inside the handler and counts the lines logged so far. A count of 1 means the line for
  // this very handler was already written; logging after the handler would give 0.
  actions["home.create"] = [&] { linesWhenCreated.push_back(lifecycle(log).size()); };
  goTo("home");
  open("overlays/menuShop");
  close();
  goTo("top");
  // A scene that has been left is kept, so without this removal home would never log its
  // destroyScene line.
  scenes.removeScene("home");
  settle();
  // The new scene is created before the old one exits and entered after it. The overlay appears
  // under the fixed name "overlay", not the name it was opened by.
  const std::vector<std::string> expected = {
      "Scene home createScene begin",    "Scene home enterScene begin",
      "Scene overlay createScene begin", "Scene overlay enterScene begin",
      "Scene overlay exitScene begin",   "Scene overlay destroyScene begin",
      "Scene top createScene begin",     "Scene home exitScene begin",
      "Scene top enterScene begin",      "Scene home destroyScene begin",
  };
  EXPECT_EQ(lifecycle(log), expected);
  EXPECT_EQ(linesWhenCreated, std::vector<std::size_t>{1});  // its line came first
}

TEST_F(SafeScenesTest, AScenesNameIsTheCurrentOneUnlessThatWasTheLastMade) {
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* made;    // the scene or overlay made by the step
    const char* logged;  // its safe name
  };
  // The steps build on one another, so their order can't be changed. A scene is logged under the
  // current scene's name, or as "overlay" when that scene is also the last one made. In the final
  // step the last made is still top, because opening mail did not count, so making top again
  // matches it and gives "overlay".
  const std::vector<Step> steps = {
      {"first scene", [&] { goTo("top"); }, "top", "top"},
      {"overlay over it", [&] { open("overlays/menuShop"); }, "overlays/menuShop", "overlay"},
      {"another scene",
       [&] {
         close();
         goTo("home");
       },
       "home", "home"},
      {"a kept scene again is not made", [&] { goTo("top"); }, nullptr, nullptr},
      {"made again after its removal",
       [&] {
         goTo("mission");
         // Top would otherwise be kept and shown again without a create line.
         scenes.removeScene("top");
         goTo("top");
       },
       "top", "top"},
      {"overlay over a kept scene", [&] { open("overlays/mail"); }, "overlays/mail", "overlay"},
      // Everything removed, then the scene made last is made again: it counts as an overlay.
      {"the last scene made again",
       [&] {
         close();
         scenes.removeAllScenes();
         goTo("top");
       },
       "top", "overlay"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    LogCapture log("INFO");
    step.act();
    std::optional<std::string> createdAs;
    for (const std::string& line : lifecycle(log)) {
      const std::string suffix = " createScene begin";
      if (line.size() > suffix.size() && line.ends_with(suffix)) {
        // Cuts the name out between "Scene " (6 characters) and the suffix (18). "Scene home
        // createScene begin" has 28 characters, and 28 - 6 - 18 leaves the 4 of "home".
        createdAs = line.substr(6, line.size() - 6 - suffix.size());
      }
    }
    if (!step.made) {
      EXPECT_EQ(createdAs, std::nullopt);
      continue;
    }
    EXPECT_EQ(createdAs, step.logged);
    // The step may have made either an overlay or a scene, so the overlay on screen is tried first
    // and the scenes by name after it.
    const platform::Scene* made = scenes.overlay();
    if (!made || made->name() != step.made) made = scenes.findScene(step.made);
    ASSERT_NE(made, nullptr);
    // Asked after the navigation is over, the wrapper must still give the name it logged at
    // creation.
    EXPECT_EQ(safe.safeName(*made), step.logged);
  }
}

TEST_F(SafeScenesTest, TheOverlayNameLastsWhileTheOverlayIsShown) {
  struct Step {
    const char* what;
    std::function<void()> act;
    std::optional<std::string> overlay;
  };
  // Each step starts from what the one before left on screen. When one overlay replaces another,
  // the exit of the old one must not wipe the name of the new one. The name set by hand belongs to
  // no registered overlay, and the exit of a plain scene clears it all the same.
  const std::vector<Step> steps = {
      {"a scene alone", [&] { goTo("home"); }, std::nullopt},
      {"an overlay opens", [&] { open("overlays/menuShop"); }, "overlays/menuShop"},
      {"it is hidden, the scene stays", [&] { close(); }, std::nullopt},
      {"another opens", [&] { open("overlays/mail"); }, "overlays/mail"},
      {"one replaces it", [&] { open("overlays/menuShop"); }, "overlays/menuShop"},
      {"the game goes to another scene", [&] { goTo("top"); }, std::nullopt},
      {"set by hand", [&] { safe.setCurrentOverlayName("overlays/news"); }, "overlays/news"},
      {"any exit clears it", [&] { goTo("home"); }, std::nullopt},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(safe.getCurrentOverlayName(), step.overlay);
  }
}

TEST_F(SafeScenesTest, ErrorsInHandlersPassThroughUnchanged) {
  // Destroy is left out: home is only left, not removed, so that handler does not run before the
  // checks.
  for (const char* handler : {"create", "enter", "exit"}) {
    actions["home." + std::string(handler)] = [handler] {
      throw std::runtime_error(std::string("home failed in ") + handler);
    };
  }
  actions["overlays/mail.exit"] = [] { throw std::logic_error("mail failed"); };
  ErrorCapture errors;
  LogCapture log("INFO");
  goTo("home");
  open("overlays/mail");
  close();
  goTo("top");

  // Each error reaches the manager's handling once, as it was raised, and the navigation
  // around it completes.
  std::vector<std::string> reported;
  // The whole list is compared, so an error that was swallowed, reported twice or reworded on its
  // way through the wrapper fails the test.
  for (const auto& e : errors.errors) reported.push_back(e.context + ": " + e.message);
  const std::vector<std::string> expected = {
      "scene home onCreate: home failed in create",
      "scene home onEnter: home failed in enter",
      "scene overlays/mail onExit: mail failed",
      "scene home onExit: home failed in exit",
  };
  EXPECT_EQ(reported, expected);
  EXPECT_EQ(scenes.currentSceneName(), "top");
  EXPECT_EQ(scenes.overlay(), nullptr);
  // The log line of each failing handler came before it, and the exits still cleared the name.
  const std::vector<std::string> lines = lifecycle(log);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Scene home exitScene begin"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Scene overlay exitScene begin"), 1);
  EXPECT_EQ(safe.getCurrentOverlayName(), std::nullopt);
}

TEST(SafeScenesLifetime, EitherTheWrapperOrTheManagerMayGoFirst) {
  Actions actions;
  platform::Runtime rt(platform::testing::logicOnly());
  // Both are held by pointer so that the test can choose which one is destroyed first.
  auto manager = std::make_unique<platform::SceneManager>(rt);
  manager->registerScene("home", [&] { return std::make_unique<ActingScene>(actions); });
  auto wrapper = std::make_unique<SafeScenes>(*manager);
  manager->goTo("home", {.transition = platform::Transition::None});
  rt.stepFrames(1);
  // The home scene is still alive here, so its exit and destroy handlers are yet to run. The
  // wrapper has to unhook itself from the manager as it goes, or they would call into a destroyed
  // object.
  wrapper.reset();
  manager->removeAllScenes();  // handlers run with no wrapper left
  rt.stepFrames(1);

  manager->goTo("home", {.transition = platform::Transition::None});
  wrapper = std::make_unique<SafeScenes>(*manager);
  rt.stepFrames(1);
  // Started only now, so that whatever it holds was logged while the manager was being destroyed.
  LogCapture log("INFO");
  manager.reset();  // its last handlers reach the wrapper, which stays
  EXPECT_FALSE(log.lines.empty());
  // The wrapper must answer this from its own state, as the manager it was built on no longer
  // exists.
  EXPECT_EQ(wrapper->getCurrentOverlayName(), std::nullopt);
}

}  // namespace
}  // namespace vostrel
