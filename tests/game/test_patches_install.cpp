// The runtime patches as the start-up makes them: the game's curves named once for the process,
// drawing from the stream the start-up lends, and the scene wrapper on the scene manager it is
// given.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/patches_easing.hpp"
#include "core/random.hpp"
#include "nav/safe_scenes.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "support/capture.hpp"
#include "support/runtime_options.hpp"

namespace vostrel {
namespace {

class Blank : public platform::Scene {};

constexpr std::uint32_t kFirstSeed = 41;
constexpr std::uint32_t kSecondSeed = 42;

// Which step failed, as the exit code of the fresh process.
enum Step : int {
  kPassed = 0,
  kNamedBeforeTheStart,
  kFirstRefused,
  kNameMissing,
  kSecondTaken,
  kSecondNotWarned,
  kDrawsFromAnotherStream,
};

// In a fresh process, where nothing has named the game's curves yet.
TEST(PatchesInstallDeathTest, TheCurvesAreNamedOnceAndKeepTheFirstStream) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const Step step = [] {
          if (platform::findEasing("random") != nullptr) return kNamedBeforeTheStart;
          if (!registerGameEasings(kFirstSeed)) return kFirstRefused;
          for (const char* name : {"cos", "sin", "random", "inOutSpring"}) {
            if (platform::findEasing(name) == nullptr) return kNameMissing;
          }
          {
            platform::testing::LogCapture log("WARN");
            if (registerGameEasings(kSecondSeed)) return kSecondTaken;
            if (log.lines.size() != 1) return kSecondNotWarned;
          }
          // Over a change of 300 the jitter is the sum of its three draws.
          Random replay(kFirstSeed);
          const long sum = replay.integer(0, 100) + replay.integer(0, 100) + replay.integer(0, 100);
          if ((*platform::findEasing("random"))(0, 100, 0, 300) != static_cast<double>(sum)) {
            return kDrawsFromAnotherStream;
          }
          return kPassed;
        }();
        std::_Exit(step);
      },
      ::testing::ExitedWithCode(kPassed), "");
}

TEST(PatchesInstall, TheSceneWrapperWatchesTheManagerItIsGiven) {
  platform::Runtime rt(platform::testing::logicOnly());
  platform::SceneManager scenes(rt);
  SafeScenes wrapper(scenes);
  scenes.registerScene("home", [] { return std::make_unique<Blank>(); });
  scenes.registerScene("menuShop", [] { return std::make_unique<Blank>(); });
  scenes.goTo("home", {.transition = platform::Transition::None});
  scenes.openOverlay("menuShop", {.transition = platform::Transition::None});
  rt.stepFrames(2);
  EXPECT_EQ(wrapper.getCurrentOverlayName(), "menuShop");
}

}  // namespace
}  // namespace vostrel
