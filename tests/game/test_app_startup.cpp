// The application start against a scripted server: a lost image list ends in the native alert
// and a reboot, nothing is saved before the game is set up, a link that comes early becomes a
// task once it is, and a battle of another client version is not offered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/saved_state.hpp"
#include "core/root.hpp"
#include "model/game.hpp"
#include "support/app_root_rig.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

// The title's own notices (the game network's greeting) answered.
void dismissDialogs(AppRootRig& rig) {
  for (int i = 0; i < 10 && rig.root.ui().dialogs().anyOpen(); ++i) {
    rig.pressEnter();
    rig.run(AppRootRig::kStepMs);
  }
}

bool logged(const AppRootRig& rig, std::string_view text) {
  return std::ranges::any_of(rig.log.lines, [text](const std::string& line) {
    return line.find(text) != std::string::npos;
  });
}


TEST(AppStartup, ALostImageListShowsTheNativeAlertAndReboots) {
  AppRootRig rig;
  bool failing = true;
  rig.transport->setResponder(
      [&failing, answer = AppRootRig::withImageList()](const platform::TransportRequest& r)
          -> std::optional<platform::FakeReply> {
        if (failing && r.url.ends_with("/update/assets")) {
          return platform::FakeReply{.status = 404, .body = "not found"};
        }
        return answer(r);
      });
  rig.root.launch();
  rig.runtime.events().dispatchSystem("applicationStart");
  rig.run(100);
  rig.pressEnter();  // the advice
  rig.run(1000);
  ASSERT_EQ(rig.root.device().alerts().openCount(), 1u);
  EXPECT_FALSE(rig.root.setUp());
  EXPECT_TRUE(logged(rig, "INFO download\treport\t0\tfailed"));
  rig.run(5000);
  EXPECT_EQ(rig.root.device().alerts().openCount(), 1u) << "it waits for the player";
  EXPECT_EQ(rig.root.starts(), 1);
  failing = false;
  rig.pressEnter();
  rig.run(500);
  EXPECT_TRUE(logged(rig, "SYSTEM reboot\tbegin"));
  rig.pressEnter();  // the download starts again from version 0: the advice again
  rig.settle();
  EXPECT_EQ(rig.root.starts(), 2);
  EXPECT_TRUE(rig.root.setUp());
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "top");
}

TEST(AppStartup, ASuspendBeforeTheSetupSavesNothing) {
  AppRootRig rig;
  rig.transport->setResponder({});  // the list never comes
  rig.root.launch();
  rig.runtime.events().dispatchSystem("applicationStart");
  rig.run(5000);
  ASSERT_NE(rig.root.game(), nullptr);
  ASSERT_FALSE(rig.root.setUp());
  rig.runtime.events().dispatchSystem("applicationSuspend");
  EXPECT_EQ(rig.root.storage().load(kSaveStateKey).status, StorageStatus::Absent);
}

TEST(AppStartup, ALinkBeforeTheSetupBecomesATaskOnceItIsDone) {
  AppRootRig rig;
  rig.root.launch();
  rig.runtime.events().dispatchSystem("applicationStart");
  rig.runtime.events().dispatchSystem("applicationOpen", "drvo://coupon/SPRING24");
  rig.runtime.events().dispatchSystem("applicationOpen", "https://example.com/coupon/X");
  rig.run(1000);
  ASSERT_FALSE(rig.root.setUp());
  EXPECT_EQ(rig.root.game()->countTasks(), 0);
  rig.pressEnter();  // the first start's advice
  rig.run(10000);
  ASSERT_TRUE(rig.root.setUp());
  EXPECT_EQ(rig.root.game()->countTasks(), 1) << "the other scheme is ignored";
  const Json saved = rig.root.game()->prepareSaveState().value_or(Json());
  EXPECT_EQ(saved["tasks"],
            (Json::array({{{"type", "url"}, {"data", {{"api", "coupon"}, {"data", "SPRING24"}}}}})));
}

TEST(AppStartup, ABattleOfAnotherClientVersionIsDroppedAndTopOpens) {
  AppRootRig rig;
  rig.start();
  rig.settle();
  Json state = rig.root.game()->prepareSaveState().value_or(Json::object());
  state["clientVersion"] = 3.6;
  state["missionState"] = {{"sid", "story.main.1-1"}};
  ASSERT_TRUE(rig.root.storage().save(kSaveStateKey, state).ok());
  dismissDialogs(rig);
  rig.runtime.events().dispatchSystem("reboot");
  rig.settle();
  ASSERT_TRUE(rig.root.setUp());
  // The question would hold the first scene back until answered: "top" opened without one.
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "top");
  EXPECT_TRUE(rig.root.game()->getMissionState().is_null() ||
              rig.root.game()->getMissionState().empty());
}

}  // namespace
}  // namespace vostrel::app::testing

namespace vostrel::app::testing {
namespace {

// The day's cover goes over the splash when the asset server has one, and is kept in the
// temporary folder for the rest of the UTC day; without one the splash stays alone.
TEST(AppStartup, TheDaysCoverComesFromTheAssetServerWhenItHasOne) {
  const auto png = platform::Folders::underRoot({}, VOSTREL_TEST_DATA_DIR)
                       .read("assets/packaged_3x1.png", platform::Folder::Resource);
  ASSERT_TRUE(png);
  struct Case {
    const char* name;
    platform::FakeReply reply;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"a cover", {.body = *png}, true},
      {"404", {.status = 404, .body = "not found"}, false},
  };
  for (const Case& c : cases) {
    AppRootRig rig;
    std::string asked;
    rig.transport->setResponder(
        [&](const platform::TransportRequest& r) -> std::optional<platform::FakeReply> {
          if (r.url.find("/coverImage.png?r=") == std::string::npos) return std::nullopt;
          asked = r.url;
          return c.reply;
        });
    rig.root.launch();
    rig.run(500);
    EXPECT_EQ(rig.root.coverShown(), c.shown) << c.name;
    // 2025-12-20 is day 354 of its year; the fixed device time is 19:23 UTC.
    EXPECT_TRUE(asked.ends_with("/assets/coverImage.png?r=354.19")) << asked;
    EXPECT_EQ(std::filesystem::exists(rig.folders.base(platform::Folder::Temporary) /
                                      "354coverImage.png"),
              c.shown)
        << c.name;
    EXPECT_EQ(logged(rig, "Network error - download failed"), !c.shown) << c.name;
  }
}

}  // namespace
}  // namespace vostrel::app::testing

namespace vostrel::app::testing {
namespace {

// Only the first unhandled error is logged and shown (a developer build with the log view
// shows it and goes on); a later one changes nothing on the screen.
TEST(AppStartup, OnlyTheFirstUnhandledErrorIsShown) {
  AppRootRig rig;
  rig.start();
  rig.settle();
  dismissDialogs(rig);
  ASSERT_FALSE(rig.root.ui().dialogs().anyOpen());
  auto raise = [&](const char* message) {
    rig.runtime.timers().start(
        0, [message](const platform::TimerEvent&) { throw std::runtime_error(message); }, 1);
    rig.run(100);
  };
  raise("first failure");
  EXPECT_TRUE(root().hadFailure());
  EXPECT_TRUE(rig.root.ui().dialogs().anyOpen());
  rig.pressEnter();
  ASSERT_FALSE(rig.root.ui().dialogs().anyOpen());
  raise("second failure");
  EXPECT_FALSE(rig.root.ui().dialogs().anyOpen()) << "the second is not shown";
  EXPECT_EQ(std::ranges::count_if(rig.log.lines,
                                  [](const std::string& line) {
                                    return line.starts_with("ERROR ") &&
                                           line.find("failure") != std::string::npos;
                                  }),
            1)
      << "nor logged";
  EXPECT_EQ(rig.unhandled.errors.size(), 2u) << "a handler set before still hears both";
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "top") << "the game goes on";
}

}  // namespace
}  // namespace vostrel::app::testing
