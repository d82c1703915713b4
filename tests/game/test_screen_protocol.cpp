// The screen protocol beyond the navigation itself: a screen holds its Game only for its visit,
// what it started for that visit ends when it exits, and a full-screen overlay keeps the keys
// and touches away from everything else and runs the collector's hooks once each.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nav/full_screen_overlay.hpp"
#include "nav/scene_screen.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::TouchPhase;

struct ProtocolLog {
  Game* createdWith = nullptr;
  double createdAt = -1, destroyedAt = -1;
  std::vector<std::string> fired;  // "timer", "tween", "listener": what ran after its arming
  std::vector<TouchPhase> touches;
  std::vector<std::string> handlers;  // the scene's create, pause and unpause in order
  std::function<void()> late;  // a reply the screen waits for, answered whenever a test likes
  Game* lateFound = nullptr;
  int stops = 0, fulls = 0;
};

constexpr double kDueMs = 5000;
constexpr const char* kProbeEvent = "protocolProbe";

// Arms a timer and a tween due kDueMs after creation and a listener of the probe event, each
// reporting when it runs, and keeps a reply that reads the Game when it finally comes.
void arm(nav::SceneScreen& screen, ProtocolLog& log) {
  log.createdWith = screen.game();
  log.createdAt = screen.runtime().now();
  screen.startTimer(kDueMs, [&log](const platform::TimerEvent&) { log.fired.push_back("timer"); });
  auto& dot = screen.view().add<platform::Rect>(4, 4);
  screen.tweenTo(dot, {{platform::Property::X, 100}},
                 {.time = kDueMs,
                  .onComplete = [&log](platform::DisplayObject&) { log.fired.push_back("tween"); }});
  screen.runtime().events().system.add(
      [&log](const platform::SystemEvent& e) {
        if (e.type == kProbeEvent) log.fired.push_back("listener");
      },
      screen.watch());
  log.late = [&screen, &log] { log.lateFound = screen.game(); };
}

class ProbeScreen final : public nav::SceneScreen {
 public:
  explicit ProbeScreen(ProtocolLog& log) : log_(log) {}

  void onPause() override { log_.handlers.push_back("pause"); }
  void onUnpause() override { log_.handlers.push_back("unpause"); }

 protected:
  void createScene(const platform::SceneParams&) override {
    log_.handlers.push_back("create");
    arm(*this, log_);
  }
  void destroyScene() override { log_.destroyedAt = runtime().now(); }

 private:
  ProtocolLog& log_;
};

class BattleProbe final : public nav::FullScreenOverlay {
 public:
  BattleProbe(ProtocolLog& log, nav::FullScreenOptions options)
      : FullScreenOverlay(std::move(options)), log_(log) {}

 protected:
  void createScene(const platform::SceneParams&) override { arm(*this, log_); }
  void destroyScene() override { log_.destroyedAt = runtime().now(); }
  void touch(const platform::TouchEvent& event) override { log_.touches.push_back(event.phase); }

 private:
  ProtocolLog& log_;
};

class ScreenProtocol : public GameNavigationFixture {
 protected:
  ScreenProtocol() {
    // As the application does: the game's own pause and unpause reach the screens in front.
    rt.events().system.add([this](const platform::SystemEvent& e) {
      if (e.type == "pause") game.onPause();
      if (e.type == "unpause") game.onUnpause();
    });
    scenes.registerScene("probe", [this] { return std::make_unique<ProbeScreen>(log); });
    for (const bool heavy : {false, true}) {
      scenes.registerScene(heavy ? "missionMinigame" : "missionMenuFocus", [this, heavy] {
        return std::make_unique<BattleProbe>(log, nav::FullScreenOptions{.collector = collector(),
                                                                        .heavyEffects = heavy});
      });
    }
  }

  nav::CollectorHooks collector() {
    return {.stop = [this] { ++log.stops; }, .full = [this] { ++log.fulls; }};
  }
  // Opens the overlay and waits until it is on screen, its opener's answers kept in `answers`.
  void open(const std::string& name) {
    game.showOverlay(name, recorder(answers));
    settle();
    ASSERT_EQ(overlayOnScreen(), name);
  }
  ProtocolLog log;
  std::vector<platform::Json> answers;
};

TEST_F(ScreenProtocol, TheBackAndEnterKeysDoNothingOverAFullScreenOverlay) {
  open("missionMenuFocus");
  for (const char* key : {"back", "escape", "enter"}) pressKey(key);
  settle();
  EXPECT_EQ(overlayOnScreen(), "missionMenuFocus") << "it closes only through its own controls";
  EXPECT_TRUE(answers.empty());

  game.fadeOverlay({.values = platform::Json::array({false}), .context = {}});
  settle();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], platform::Json::array({false}));
}

// The game unpauses once the new scene is made, so the unpause reaches it (a tilting scene
// starts following the device there) and not the scene on its way out.
TEST_F(ScreenProtocol, AfterASceneChangeTheNewSceneIsUnpaused) {
  game.gotoScene("probe");
  settle();
  EXPECT_FALSE(game.isPaused());
  EXPECT_EQ(log.handlers, (std::vector<std::string>{"create", "unpause"}));

  log.handlers.clear();
  game.gotoScene("map");
  settle();
  EXPECT_EQ(log.handlers, (std::vector<std::string>{"pause"})) << "it left paused";
}

TEST_F(ScreenProtocol, EveryTouchIsTakenAndTheScreenHearsThemOnlyUntilItExits) {
  open("missionMenuFocus");
  const platform::Bounds screen = rt.screenBounds();
  const double x = screen.xMin + 3, y = screen.yMax - 3;  // a corner, far from anything drawn
  auto touchAt = [&](TouchPhase phase) { return rt.injectTouch(1, phase, x, y); };
  EXPECT_TRUE(touchAt(TouchPhase::Began));
  EXPECT_TRUE(touchAt(TouchPhase::Moved));
  EXPECT_TRUE(touchAt(TouchPhase::Ended));
  EXPECT_EQ(log.touches,
            (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));

  game.fadeOverlay();
  run(2);  // exited, still fading out
  ASSERT_LT(log.destroyedAt, 0);
  touchAt(TouchPhase::Began);
  touchAt(TouchPhase::Ended);
  EXPECT_EQ(log.touches.size(), 3u) << "a touch during the exit fade reaches no screen";
}

struct ExitCase {
  const char* label;
  bool overlay;
  double leaveBeforeDueMs;  // so that the exit comes 100 ms before everything armed is due
};

class ScreenProtocolExit : public ScreenProtocol,
                           public ::testing::WithParamInterface<ExitCase> {};

// Everything armed comes due after the exit but while the screen still stands, fading out: it
// is the exit that silences them, not the destruction.
TEST_P(ScreenProtocolExit, NothingTheScreenStartedRunsOnceItHasExited) {
  const ExitCase& c = GetParam();
  if (c.overlay) {
    open("missionMenuFocus");
  } else {
    game.gotoScene("probe");
    settle();
    ASSERT_EQ(scenes.currentSceneName(), "probe");
  }
  EXPECT_EQ(log.createdWith, &game) << "the Game it was opened with";
  const double due = log.createdAt + kDueMs;
  ASSERT_LT(rt.now(), due - c.leaveBeforeDueMs);

  runTo(due - c.leaveBeforeDueMs);
  if (c.overlay) {
    game.fadeOverlay();
  } else {
    game.gotoScene("home");
  }
  runTo(due + 10);
  ASSERT_LT(log.destroyedAt, 0) << "still standing when all of it comes due";
  rt.events().dispatchSystem(kProbeEvent);
  log.late();
  EXPECT_EQ(log.lateFound, nullptr) << "a reply after the exit finds the Game cleared";
  settle();
  EXPECT_GT(log.destroyedAt, 0);
  EXPECT_TRUE(log.fired.empty()) << log.fired.front();
}

INSTANTIATE_TEST_SUITE_P(ScreenProtocolExits, ScreenProtocolExit,
                         ::testing::Values(ExitCase{"scene", false, 600},
                                           ExitCase{"overlay", true, 100}),
                         [](const auto& param) { return std::string(param.param.label); });

struct CollectorCase {
  const char* label;
  const char* overlay;
  const char* closing;  // "fade", "gotoScene" or "removeAll"
  int stops, fulls;
};

class ScreenProtocolCollector : public ScreenProtocol,
                                public ::testing::WithParamInterface<CollectorCase> {};

TEST_P(ScreenProtocolCollector, TheHooksRunOnceEachHowEverTheOverlayLeaves) {
  const CollectorCase& c = GetParam();
  open(c.overlay);
  EXPECT_EQ(log.stops, c.stops) << "stopped as it was made";
  EXPECT_EQ(log.fulls, 0);

  const std::string closing = c.closing;
  if (closing == "fade") game.fadeOverlay();
  if (closing == "gotoScene") game.gotoScene("map");
  if (closing == "removeAll") scenes.removeAllScenes();
  settle();
  EXPECT_EQ(scenes.overlay(), nullptr);
  EXPECT_EQ(log.stops, c.stops);
  EXPECT_EQ(log.fulls, c.fulls) << "a full collection as it left, once";
}

INSTANTIATE_TEST_SUITE_P(
    ScreenProtocolCollectors, ScreenProtocolCollector,
    ::testing::Values(CollectorCase{"heavyClosed", "missionMinigame", "fade", 1, 1},
                      CollectorCase{"heavyLeftForAScene", "missionMinigame", "gotoScene", 1, 1},
                      CollectorCase{"heavyRemovedWithEveryScene", "missionMinigame", "removeAll",
                                    1, 1},
                      CollectorCase{"lightClosed", "missionMenuFocus", "fade", 0, 0}),
    [](const auto& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace vostrel::testing
