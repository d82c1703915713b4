// The screen router without a Game: what it hands to the scene and to the open overlay, as a
// stand-in for the navigation says which is in front and whether the game is paused.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nav/game_hooks.hpp"
#include "nav/screen_router.hpp"
#include "recording_hooks.hpp"
#include "platform/particles/particles.hpp"
#include "platform/runtime.hpp"
#include "services/game_keys.hpp"
#include "support/runtime_options.hpp"

namespace vostrel::nav {
namespace {

using platform::KeyPhase;

using Calls = std::vector<std::string>;

using Screen = testing::RecordingHooks;

// Plays the navigation's part for the router. The tests set the three public fields straight,
// after the router is built, so the answers have to be asked for at the time of an event. A null
// pointer stands for a screen without hooks. refreshStillShot() writes to the same list as the
// recording screens, which lets a test compare its order against theirs.
class Front : public ScreenFront {
 public:
  explicit Front(Calls& calls) : calls_(calls) {}
  bool isPaused() const override { return paused; }
  GameHooks* sceneHooks() const override { return scene; }
  GameHooks* overlayHooks() const override { return overlay; }
  void refreshStillShot() override { calls_.push_back("refresh"); }

  bool paused = false;
  GameHooks* scene = nullptr;
  GameHooks* overlay = nullptr;

 private:
  Calls& calls_;
};

int count(const Calls& calls, const std::string& call) {
  int n = 0;
  for (const std::string& c : calls) n += c == call;
  return n;
}

// One frame lasts one millisecond, so rt.advance(2000) gives exactly 2000 frames and 2 seconds,
// the counts the frame test compares.
platform::RuntimeOptions millisecondFrames() {
  platform::RuntimeOptions options = platform::testing::logicOnly();
  options.framesPerSecond = 1000;
  return options;
}

class ScreenRouterTest : public ::testing::Test {
 protected:
  // The body runs once all members exist, so the router starts listening to a runtime and keys
  // that are already built.
  ScreenRouterTest() { router->listen(); }

  // Sends both phases, as a real key does. One press still has to count once: three presses make
  // three "overlay.key" calls, not six.
  void pressKey(const std::string& key) {
    rt.events().dispatchKey(key, KeyPhase::Down);
    rt.events().dispatchKey(key, KeyPhase::Up);
  }

  // Declared first because front keeps a reference to it and both screens are given it.
  Calls calls;
  platform::Runtime rt{millisecondFrames()};
  GameKeys keys{rt.events()};
  platform::Particles particles;
  Front front{calls};
  Screen scene{calls, "scene"};
  Screen overlay{calls, "overlay"};
  // Declared last as it is built from the members above, and so destroyed before them. The pointer
  // lets a test end the router early while the runtime and keys live on.
  std::unique_ptr<ScreenRouter> router =
      std::make_unique<ScreenRouter>(front, ScreenRouterUses{.runtime = rt, .keys = keys, .particles = particles});
};

struct FrontCase {
  const char* name;
  bool paused;
  bool sceneHooked;
  bool overlayHooked;
  const char* inFront;  // "" for none
};

// A front screen without hooks does not pass its turn to the other: paused with only the scene
// hooked expects no calls at all.
TEST_F(ScreenRouterTest, FramesAndSecondsReachTheSceneElseWhilePausedTheOverlay) {
  const std::vector<FrontCase> cases = {
      {"running", false, true, true, "scene"},
      {"paused", true, true, true, "overlay"},
      {"paused, overlay without hooks", true, true, false, ""},
      {"running, scene without hooks", false, false, true, ""},
  };
  for (const FrontCase& c : cases) {
    SCOPED_TRACE(c.name);
    front.paused = c.paused;
    front.scene = c.sceneHooked ? &scene : nullptr;
    front.overlay = c.overlayHooked ? &overlay : nullptr;
    calls.clear();
    rt.advance(2000);
    const std::string shown = c.inFront;
    for (const std::string role : {"scene", "overlay"}) {
      EXPECT_EQ(count(calls, role + ".frame"), role == shown ? 2000 : 0) << role;
      EXPECT_EQ(count(calls, role + ".second"), role == shown ? 2 : 0) << role;
    }
  }
}

// Paused would send frames to the overlay alone, yet both screens are told here, the scene first.
TEST_F(ScreenRouterTest, PauseAndResumeReachTheSceneThenTheOverlayWhateverIsInFront) {
  front.scene = &scene;
  front.overlay = &overlay;
  front.paused = true;
  router->onPause();
  router->onUnpause();
  EXPECT_EQ(calls, (Calls{"scene.pause", "overlay.pause", "scene.unpause", "overlay.unpause"}));
}

TEST_F(ScreenRouterTest, AnApplicationResumeFirstTakesTheStillShotAgain) {
  front.scene = &scene;
  router->onUnpause("applicationResume");
  router->onUnpause("unpause");
  // One "refresh" for two resumes: only the "applicationResume" reason asks for it, and before the
  // scene hears of the resume.
  EXPECT_EQ(calls, (Calls{"refresh", "scene.unpause", "scene.unpause"}));
}

TEST_F(ScreenRouterTest, UntrappedBackAndEnterKeysCloseTheOpenOverlayOnly) {
  front.scene = &scene;
  pressKey("back");
  EXPECT_EQ(calls, Calls{}) << "no overlay: the key is consumed and nothing happens";
  front.overlay = &overlay;
  pressKey("back");
  pressKey("escape");
  pressKey("enter");
  EXPECT_EQ(count(calls, "overlay.key"), 3);
  EXPECT_EQ(count(calls, "scene.key"), 0);

  int trapped = 0;
  keys.trapBackButton([&trapped] { ++trapped; });
  pressKey("back");
  EXPECT_EQ(trapped, 1);
  EXPECT_EQ(count(calls, "overlay.key"), 3) << "a dialog's trap answers instead";
}

// The keys outlive a router (a reboot makes a new Game): nothing reaches the old screens.
TEST_F(ScreenRouterTest, ARouterThatGoesRoutesNothingMore) {
  front.scene = &scene;
  front.overlay = &overlay;
  // Both hooks stay set in front, so a listener left behind by the router would still find a
  // screen and show up in calls.
  router.reset();
  rt.advance(2000);
  pressKey("back");
  EXPECT_EQ(calls, Calls{});
}

}  // namespace
}  // namespace vostrel::nav
