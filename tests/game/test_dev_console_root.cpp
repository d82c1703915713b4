// The developer tools in the running game: made once per process in a developer build with the
// log view, they keep their console, its lines and the one routing of the log through reboots,
// stay above every scene in their order, draw the layout guides only when asked, and an
// unhandled error brings up its alert and then the console.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/composition_root.hpp"
#include "dev/console.hpp"
#include "dev/performance.hpp"
#include "platform/guard.hpp"
#include "platform/log.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "support/app_root_rig.hpp"
#include "support/capture.hpp"

namespace vostrel::app::testing {
namespace {

using Env = std::map<std::string, std::string, std::less<>>;

// The root as the program builds it, with the console on.
struct ConsoleRootRig {
  // The overrides are stored first because the root, built last of all members, reads them while
  // it is being constructed.
  explicit ConsoleRootRig(Env env = {}) : environment(std::move(env)) {}

  // Launches, then steps the clock until the root is set up. A failed ASSERT leaves just this
  // helper, not the calling test, which goes on to its next statement.
  void start() {
    ASSERT_TRUE(root.launch());
    runtime.events().dispatchSystem("applicationStart");
    // The limit turns a start that never finishes into a failure at the ASSERT below instead of an
    // endless loop.
    for (double waited = 0; !root.setUp() && waited < AppRootRig::kStartLimitMs;
         waited += AppRootRig::kStepMs) {
      // A question on the way would hold the start up, so any open dialog is answered with the
      // enter key before the next step.
      if (root.ui().dialogs().anyOpen()) pressEnter();
      runtime.advance(AppRootRig::kStepMs);
    }
    ASSERT_TRUE(root.setUp());
    runtime.advance(AppRootRig::kSettleMs);
  }
  // The reboot is carried out over time, so the clock has to pass its second half and the settling
  // time before a test looks at the result.
  void reboot() {
    runtime.events().dispatchSystem("reboot");
    runtime.advance(CompositionRoot::kRebootSecondHalfMs + AppRootRig::kSettleMs);
  }
  void pressEnter() {
    runtime.events().dispatchKey("enter", platform::KeyPhase::Down);
    runtime.events().dispatchKey("enter", platform::KeyPhase::Up);
  }
  // Dereferences without a check, so it is for rigs with the log view on; the test without it asks
  // the tools for the pointer instead.
  dev::Console& console() const { return *root.devTools().console(); }
  // The stage's scroll views: the console's alone while no screen shows a list.
  int scrollViewsOnTheStage() {
    // Looks at the stage's direct children alone; a scroll view nested in a group is not counted.
    int found = 0;
    for (std::size_t i = 0; i < runtime.stage().numChildren(); ++i) {
      if (dynamic_cast<const platform::ScrollView*>(&runtime.stage().child(i))) ++found;
    }
    return found;
  }
  // Whether a text outside the console reads so.
  bool stageShows(std::string_view shown) {
    // A lambda cannot call itself by name while its type is being deduced, so it receives itself
    // as its first argument. It walks depth first and stops at the first text that matches as a
    // whole, not in part.
    const auto holds = [&](const auto& self, const platform::DisplayObject& object) -> bool {
      // The console logs the same errors, so its whole subtree is skipped; otherwise a logged line
      // could pass for text shown by the game.
      if (&object == console().scrollView()) return false;
      if (const auto* text = dynamic_cast<const platform::Text*>(&object)) {
        return text->text() == shown;
      }
      if (!object.isGroup()) return false;
      // The unchecked cast relies on the isGroup test just above.
      const auto& group = static_cast<const platform::Group&>(object);
      for (std::size_t i = 0; i < group.numChildren(); ++i) {
        if (self(self, group.child(i))) return true;
      }
      return false;
    };
    return holds(holds, runtime.stage());
  }
  // Matches part of a line, so a caller need not know the time stamp in front of it.
  bool consoleHolds(std::string_view part) const {
    for (const platform::Text* line : console().lines()) {
      if (line->text().find(part) != std::string::npos) return true;
    }
    return false;
  }

  // The order of the members is the order of construction. The captures come first so that they
  // are in place while the root is built, the folders need the temporary path, and the root comes
  // last because it is given the runtime and the folders; it is therefore also destroyed first.
  platform::testing::LogCapture log;
  platform::testing::ErrorCapture unhandled;
  TemporaryDataRoot data;
  platform::Folders folders = platform::Folders::underRoot(data.path(), VOSTREL_DATA_DIR);
  platform::Runtime runtime{platform::testing::logicOnly()};
  Env environment;
  CompositionRoot root{RootEnvironment{
      .runtime = runtime,
      .folders = folders,
      .env = platform::device::fixedEnvironment(
          [this] {
            Env env = environment;
            // emplace leaves an existing key alone, so a value passed in by a test wins over these
            // defaults.
            env.emplace("VOSTREL_RANDOM_SEED", kSeed);
            env.emplace("VOSTREL_DEV_MENU", kDevMenu);
            return env;
          }()),
      .headless = true,
      .transport =
          [] {
            auto transport = std::make_unique<platform::FakeTransport>();
            // The responder is set here because the root takes the transport over as soon as it is
            // built.
            transport->setResponder(AppRootRig::withImageList());
            return transport;
          }(),
      .deviceSeconds = [] { return kDeviceSeconds; },
      .devConsole = true}};
};

TEST(DevConsoleInTheGame, ItHoldsTheStartUpsLinesAndTwoRebootsKeepOneConsoleAndOneRouting) {
  ConsoleRootRig rig;
  // Taken before the start, since the tools exist once the root is built. The address is compared
  // again after the reboots.
  dev::Console* console = rig.root.devTools().console();
  ASSERT_NE(console, nullptr);
  rig.start();
  EXPECT_TRUE(rig.consoleHolds("  SYSTEM debug mode on"));
  // A copy, not a reference, so that the comparison after the reboots does not depend on the line
  // object still being there.
  const std::string firstLine = console->lines().front()->text();
  EXPECT_TRUE(firstLine.ends_with("  start")) << firstLine;

  ASSERT_EQ(rig.scrollViewsOnTheStage(), 1);
  rig.reboot();
  rig.reboot();
  // The first start and two reboots make three.
  ASSERT_EQ(rig.root.starts(), 3);
  EXPECT_EQ(rig.root.devTools().console(), console);
  EXPECT_EQ(console->lines().front()->text(), firstLine) << "the lines carry on";
  EXPECT_EQ(rig.scrollViewsOnTheStage(), 1) << "no second console";

  // Had each of the three starts added a routing of its own, one print would raise the count by 3
  // instead of 1. The captured log shows the same line without the console's time stamp.
  const long entries = console->numLogEntries();
  const std::size_t logged = rig.log.lines.size();
  platform::print("INFO", "one line");
  EXPECT_EQ(console->numLogEntries(), entries + 1) << "routed once";
  EXPECT_EQ(rig.log.lines.size(), logged + 1);
  EXPECT_EQ(rig.log.lines.back(), "INFO one line");
}

TEST(DevConsoleInTheGame, TheToolsStayOnTopInTheirOrderAndTheGuidesDrawOnlyWhenAsked) {
  struct Case {
    std::string devLayout;
    std::size_t guideShapes;
  };
  // The guides' group exists in both cases, so the order on the stage stays the same; with the
  // layout off it is merely empty.
  for (const Case& c : {Case{"false", 0}, Case{"true", 3}}) {
    ConsoleRootRig rig(Env{{"VOSTREL_DEV_LAYOUT", c.devLayout}});
    rig.start();
    platform::Group* guides = rig.root.devTools().guides();
    ASSERT_NE(guides, nullptr);
    EXPECT_EQ(guides->numChildren(), c.guideShapes) << c.devLayout;

    rig.runtime.stage().add<platform::Group>();  // a layer made after the tools
    // The new group lies above the tools until a frame has run, which is when they are raised
    // again.
    rig.runtime.stepFrames(1);
    const platform::Stage& stage = rig.runtime.stage();
    const std::size_t n = stage.numChildren();
    // The indices are unsigned, so with fewer than four children the subtractions below would wrap
    // round to huge values.
    ASSERT_GE(n, 4u);
    // From the bottom up the order is guides, meter, console view, button.
    EXPECT_EQ(&stage.child(n - 4), guides) << c.devLayout;
    EXPECT_EQ(&stage.child(n - 3), &rig.root.devTools().meter()->group()) << c.devLayout;
    EXPECT_EQ(&stage.child(n - 2), rig.console().scrollView()) << c.devLayout;
    EXPECT_EQ(&stage.child(n - 1), rig.console().activator()) << c.devLayout;
  }
}

TEST(DevConsoleInTheGame, TheButtonAndTheReadoutStandAtTheirPlaces) {
  ConsoleRootRig rig;
  rig.start();
  EXPECT_EQ(rig.console().activator()->x, 20);
  EXPECT_EQ(rig.console().activator()->y, 20);
  const dev::PerformanceMeter& meter = *rig.root.devTools().meter();
  EXPECT_EQ(meter.strip().x, 0);
  EXPECT_EQ(meter.strip().y, 160);
  EXPECT_EQ(meter.strip().rotation, 90);
  EXPECT_TRUE(meter.readout().starts_with("FPS:")) << meter.readout();
  // The number after "Root:" is the stage's child count less a fixed base. The count is made
  // signed first so that a smaller count gives a negative number and not a wrapped one.
  EXPECT_TRUE(meter.readout().ends_with(
      " Root:" + std::to_string(static_cast<long long>(rig.runtime.stage().numChildren()) -
                                dev::kStageBaseChildren)))
      << meter.readout();
}

TEST(DevConsoleInTheGame, AnUnhandledErrorShowsItsAlertAndThenTheConsole) {
  ConsoleRootRig rig;
  rig.start();
  // Hidden first, so that its being visible later can only come from the error.
  rig.root.devTools().console()->hide();
  ASSERT_FALSE(rig.stageShows("Unhandled exception:"));
  // The alert puts the message first and the source on the next line: "timer" and "boom" read
  // "boom", a line break, "timer".
  platform::reportUnhandledError("timer", "boom");
  EXPECT_TRUE(rig.stageShows("Unhandled exception:boom\ntimer")) << "the alert";
  EXPECT_TRUE(rig.console().visible());
  EXPECT_TRUE(rig.consoleHolds("  ERROR boom")) << "logged before the alert";
  // The alert was added above the console; the next frame raises the tools over it. The view is
  // then last but one, under its button.
  rig.runtime.stepFrames(1);
  const platform::Stage& stage = rig.runtime.stage();
  EXPECT_EQ(&stage.child(stage.numChildren() - 2), rig.console().scrollView())
      << "over the alert";
}

TEST(DevConsoleInTheGame, ShowAndHideBeforeInitDoNothing) {
  // Tools made on their own have neither console nor meter, so both calls must cope with null
  // pointers.
  dev::DevTools tools;
  tools.showConsole();
  tools.hideConsole();
  EXPECT_EQ(tools.console(), nullptr);
  EXPECT_EQ(tools.meter(), nullptr);
}

TEST(DevConsoleInTheGame, WithoutTheLogViewThereAreNoTools) {
  // No start is needed: the setting is read while the root is being built, and that decides
  // whether the tools are made.
  ConsoleRootRig rig(Env{{"VOSTREL_LOG_VIEW", "false"}});
  EXPECT_EQ(rig.root.devTools().console(), nullptr);
  EXPECT_EQ(rig.root.devTools().meter(), nullptr);
}

}  // namespace
}  // namespace vostrel::app::testing
