// What the Game hands to the screen in front: frames and seconds to the scene, or to the open
// overlay while the game is paused; pause and resume to both; untrapped keys to the overlay.
#include <memory>
#include <string>
#include <vector>

#include "nav/game_hooks.hpp"
#include "recording_hooks.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

// Records hook calls as "role.hook" strings in one shared list, so a test can check both how often
// a hook ran and in which order the scene and the overlay were reached. The same scene class plays
// both roles, told apart by the prefix it is given. Tests open or close the overlay, let things
// settle, clear the list and only then drive the clock, the pause or the keys.
struct HookLog {
  std::vector<std::string> calls;  // "scene.frame", "overlay.second", ...
  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

class HookedScene : public platform::Scene, public RecordingHooks {
 public:
  HookedScene(HookLog& log, std::string role) : RecordingHooks(log.calls, std::move(role)) {}
};

class GameHooksTest : public GameNavigationFixture {
 protected:
  // The scene is entered without a transition and settled, then the log is emptied, so calls made
  // while it opened do not reach the tests' counts.
  GameHooksTest() {
    scenes.registerScene("hookedScene",
                         [this] { return std::make_unique<HookedScene>(log, "scene"); });
    scenes.registerScene("hookedOverlay",
                         [this] { return std::make_unique<HookedScene>(log, "overlay"); });
    scenes.goTo("hookedScene", {.transition = platform::Transition::None});
    settle();
    log.calls.clear();
  }
  HookLog log;
};

TEST_F(GameHooksTest, FramesAndSecondsReachTheSceneWhileNoOverlayIsOpen) {
  run(2000);
  EXPECT_EQ(log.count("scene.frame"), 2000);  // a frame a millisecond
  EXPECT_EQ(log.count("scene.second"), 2);
  EXPECT_EQ(log.count("overlay.frame"), 0);
}

TEST_F(GameHooksTest, WhileAnOverlayIsOpenOnlyTheOverlayGetsFramesAndSeconds) {
  game.showOverlay("hookedOverlay");
  settle();
  // Makes sure the overlay is really in front; otherwise the zero counts for the scene could have
  // another cause.
  ASSERT_EQ(game.getCurrentOverlay(), scenes.overlay());
  log.calls.clear();
  run(2000);
  EXPECT_EQ(log.count("scene.frame"), 0) << "the scene stands still behind the overlay";
  EXPECT_EQ(log.count("scene.second"), 0);
  EXPECT_EQ(log.count("overlay.frame"), 2000);
  EXPECT_EQ(log.count("overlay.second"), 2);

  game.hideOverlay();
  settle();
  // Drops whatever was logged while the overlay closed, so the counts below cover only the time
  // after it.
  log.calls.clear();
  run(1000);
  EXPECT_EQ(log.count("scene.second"), 1);
  EXPECT_EQ(log.count("overlay.frame"), 0);
}

TEST_F(GameHooksTest, PauseAndResumeReachTheSceneFirstThenTheOverlay) {
  game.onPause();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"scene.pause"}));
  game.showOverlay("hookedOverlay");
  settle();
  log.calls.clear();
  game.onPause();
  game.onUnpause();
  // The order is the same both ways: resuming does not reverse it, and the scene still comes
  // before the overlay.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"scene.pause", "overlay.pause", "scene.unpause",
                                                 "overlay.unpause"}));
}

TEST_F(GameHooksTest, UntrappedBackAndEnterKeysGoToTheOpenOverlayOnly) {
  pressKey("back");
  EXPECT_EQ(log.count("scene.key"), 0) << "a scene is not closed by the back key";
  game.showOverlay("hookedOverlay");
  settle();
  pressKey("back");
  pressKey("enter");
  EXPECT_EQ(log.count("overlay.key"), 2);

  // The overlay stays open, so the unchanged count shows that the trap comes before it.
  keys.trapBackButton([] {});
  pressKey("back");
  EXPECT_EQ(log.count("overlay.key"), 2) << "a dialog's trap answers instead";
}

TEST_F(GameHooksTest, AnOverlayOnItsWayOutIsNoLongerInFront) {
  game.showOverlay("hookedOverlay");
  settle();
  game.hideOverlay();
  // One step rather than a full settle, because the overlay must still be fading when it is
  // checked.
  run(1);  // the scene manager carries the hiding out at its next step
  EXPECT_EQ(game.getCurrentOverlay(), nullptr) << "while it fades out";
  log.calls.clear();
  // The key arrives during the fade, and the departing overlay must not answer it.
  pressKey("back");
  EXPECT_EQ(log.count("overlay.key"), 0);
}

}  // namespace
}  // namespace vostrel::testing
