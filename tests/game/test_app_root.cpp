// The composition root: the start, the reboot and the teardown.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/random_streams.hpp"
#include "core/root.hpp"
#include "model/game.hpp"
#include "platform/easing.hpp"
#include "support/app_root_rig.hpp"

namespace vostrel::app::testing {
namespace {

class AppRoot : public ::testing::Test {
 protected:
  AppRootRig rig;

  std::vector<std::string> liveScenes() const { return rig.root.scenes().sceneNames(); }
  void reboot() { rig.runtime.events().dispatchSystem("reboot"); }
  int topsCreated() const {
    return int(std::ranges::count(rig.log.lines, "INFO Scene\ttop\tcreateScene\tbegin"));
  }
};

TEST_F(AppRoot, TheApplicationStartBuildsTheGameAndOpensTop) {
  EXPECT_EQ(rig.root.game(), nullptr);
  rig.start();
  ASSERT_NE(rig.root.game(), nullptr);
  EXPECT_EQ(root().game(), rig.root.game());
  EXPECT_EQ(rig.root.starts(), 1);
  ASSERT_NE(rig.root.screens(), nullptr);
  EXPECT_TRUE(rig.root.screens()->contains("top"));

  rig.settle();
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "top");
  EXPECT_EQ(liveScenes(), std::vector<std::string>{"top"});
  EXPECT_TRUE(rig.errors().empty()) << rig.errors().front();
  EXPECT_TRUE(rig.unhandled.errors.empty());
}

TEST_F(AppRoot, TheStreamsTakeTheSeedSetting) {
  RandomStreams expected(7);
  EXPECT_EQ(rig.root.streams().rules.integer(1, 1000000), expected.rules.integer(1, 1000000));
  EXPECT_EQ(rig.root.streams().cosmetic.integer(1, 1000000),
            expected.cosmetic.integer(1, 1000000));
}

TEST_F(AppRoot, ARebootReplacesTheGameAndOpensTopAgain) {
  rig.start();
  rig.settle();

  reboot();
  // The game is out of reach at once; the scenes go 100 ms later, then the new start.
  EXPECT_EQ(root().game(), nullptr);
  EXPECT_EQ(rig.root.starts(), 1);
  rig.run(CompositionRoot::kRebootSecondHalfMs + 100);
  EXPECT_EQ(rig.root.starts(), 2);
  ASSERT_NE(rig.root.game(), nullptr);
  EXPECT_EQ(root().game(), rig.root.game());

  rig.settle();
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "top");
  EXPECT_EQ(topsCreated(), 2) << "top is built afresh";
  EXPECT_EQ(liveScenes(), std::vector<std::string>{"top"}) << "the empty scene went too";
  EXPECT_TRUE(rig.errors().empty()) << rig.errors().front();
  EXPECT_TRUE(rig.unhandled.errors.empty());
}

TEST_F(AppRoot, ASecondRebootWhileOneRunsIsIgnored) {
  rig.start();
  rig.settle();
  reboot();
  reboot();  // the first one removed the handler
  rig.settle();
  EXPECT_EQ(rig.root.starts(), 2);
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "top");
}

TEST_F(AppRoot, ARebootWithAnOverlayOpenDropsItsCompletion) {
  rig.start();
  rig.settle();
  int completions = 0;
  rig.root.game()->showOverlay("supportHelp",
                               OverlayCompletion([&](const OverlayResult&) { ++completions; }));
  rig.run(1000);
  ASSERT_EQ(rig.root.scenes().overlayName(), "supportHelp");

  reboot();
  rig.settle();
  EXPECT_EQ(rig.root.starts(), 2);
  EXPECT_EQ(rig.root.scenes().overlay(), nullptr);
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "top");
  EXPECT_FALSE(rig.root.ui().isShowShield(nav::Navigation::kOverlayShield));
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(rig.errors().empty()) << rig.errors().front();
  EXPECT_TRUE(rig.unhandled.errors.empty());
}

// A reboot in the middle of a scene change: the change the old game had begun must not leave
// a scene of it behind. Its shield takes 500 ms, then the scene fades in over 500 ms.
TEST(AppRootReboot, DuringASceneChangeLeavesNoSceneOfTheOldGame) {
  constexpr int kFrameLimit = 300;
  for (const double rebootAfterMs : {0.0, 400.0, 480.0, 700.0}) {
    SCOPED_TRACE(rebootAfterMs);
    AppRootRig local;
    local.root.scenes().registerScene("elsewhere",
                                      [] { return std::make_unique<platform::Scene>(); });
    local.start();
    local.settle();
    const int startsBefore = local.root.starts();
    local.root.game()->gotoScene("elsewhere");
    local.run(rebootAfterMs);
    local.runtime.events().dispatchSystem("reboot");
    for (int frame = 0; frame < kFrameLimit && local.root.starts() == startsBefore; ++frame) {
      local.runtime.stepFrames(1);
    }
    ASSERT_EQ(local.root.starts(), startsBefore + 1);
    // The new game begins with no screen at all; its first scene comes after it.
    EXPECT_TRUE(local.root.scenes().sceneNames().empty());
    EXPECT_EQ(local.root.scenes().overlay(), nullptr);
    local.settle();
    EXPECT_EQ(local.root.scenes().sceneNames(), std::vector<std::string>{"top"});
    EXPECT_TRUE(local.errors().empty()) << local.errors().front();
    EXPECT_TRUE(local.unhandled.errors.empty());
  }
}

// Twice over, so that the second root starts from what the first left behind in the process.
TEST(AppRootTeardown, BuildsRebootsAndTearsDownTwice) {
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    {
      auto rig = std::make_unique<AppRootRig>();
      rig->start();
      rig->settle();
      rig->root.game()->showOverlay("newsToday");
      rig->run(1000);
      rig->runtime.events().dispatchSystem("reboot");
      rig->settle();
      ASSERT_EQ(rig->root.starts(), 2);
      EXPECT_TRUE(rig->errors().empty()) << rig->errors().front();
      EXPECT_TRUE(rig->unhandled.errors.empty());
    }
    // Nothing of it is left where the process keeps things.
    EXPECT_EQ(root().game(), nullptr);
    EXPECT_FALSE(root().init()) << "no start-up of a root that is gone";
    // The process's curve outlives the root, so it must own what it draws from (the sanitizer
    // run catches a curve left drawing from the root's freed streams).
    const platform::Easing* jitter = platform::findEasing("random");
    ASSERT_NE(jitter, nullptr);
    const double value = (*jitter)(0, 100, 5, 10);
    EXPECT_GE(value, 5);
    EXPECT_LE(value, 15);
  }
}

}  // namespace
}  // namespace vostrel::app::testing
