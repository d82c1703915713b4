// Installing the patches: once for the process, onto the game's scene manager.
#include <gtest/gtest.h>

#include "app/patches.hpp"
#include "platform/runtime.hpp"
#include "support/capture.hpp"
#include "support/runtime_options.hpp"

namespace vostrel {
namespace {

class Blank : public platform::Scene {};

TEST(PatchesInstall, OnceForTheProcess) {
  ASSERT_FALSE(patches::installed()) << "no other test may install the patches";
  EXPECT_THROW(patches::safeScenes(), AssertionError);

  platform::Runtime rt(platform::testing::logicOnly());
  platform::SceneManager scenes(rt);
  patches::install(scenes);
  ASSERT_TRUE(patches::installed());
  for (const char* name : {"cos", "sin", "random", "inOutSpring"}) {
    EXPECT_NE(platform::findEasing(name), nullptr) << name;
  }
  SafeScenes& wrapper = patches::safeScenes();
  {
    platform::testing::LogCapture log("WARN");
    patches::install(scenes);
    EXPECT_EQ(log.lines.size(), 1u);
  }
  EXPECT_EQ(&patches::safeScenes(), &wrapper);

  // The wrapper watches this manager.
  scenes.registerScene("home", [] { return std::make_unique<Blank>(); });
  scenes.registerScene("menuShop", [] { return std::make_unique<Blank>(); });
  scenes.goTo("home", {.transition = platform::Transition::None});
  scenes.openOverlay("menuShop", {.transition = platform::Transition::None});
  rt.stepFrames(2);
  EXPECT_EQ(wrapper.getCurrentOverlayName(), "menuShop");
}

}  // namespace
}  // namespace vostrel
