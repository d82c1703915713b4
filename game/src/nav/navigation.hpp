#pragma once
// Scene and overlay navigation. Scenes and overlays are opened by name. While an overlay is
// open the game is paused, the scene's view is hidden behind the still shot, and the named
// shield "overlay_shield" holds the opener's completion, which the close calls once with
// whatever the overlay passed. One overlay at a time: opening one while another is open
// replaces it and reuses the shield and the still shot.
//
// Every screen is handed the Game it was opened by (a scene in its params' context, an overlay
// in its record), so navigation is given that Game to hand on; it only passes it along.
#include <functional>
#include <string>

#include "assets/asset_manager.hpp"
#include "nav/game_hooks.hpp"
#include "nav/overlay_params.hpp"
#include "nav/safe_scenes.hpp"
#include "nav/screen_router.hpp"
#include "nav/still_shot.hpp"
#include "platform/display/color.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "services/analytics.hpp"
#include "services/audio.hpp"
#include "ui/ui.hpp"

namespace vostrel::nav {

// How gotoScene changes scene. The scene's params hold `data`; their context is the Game.
struct SceneOptions {
  platform::Transition effect = platform::Transition::Fade;
  platform::Color color = platform::Color::white();  // of the shield the change runs under
  platform::Json data = platform::Json::object();
};

struct NavigationUses {
  platform::Runtime& runtime;
  platform::SceneManager& scenes;
  SafeScenes& safeScenes;          // names the overlay on screen
  ui::Ui& ui;                      // the scene change's and the overlay's shields
  dorvex::Audio& audio;            // the clicks, and the music muffled under an overlay
  assets::AssetManager& assets;    // the still shot's pictures
  dorvex::Analytics& analytics;    // the flow events and the overlay's sub-area
  bool isAndroid = false;          // the still shot is taken again after a resume there
};

class Navigation final : public ScreenFront {
 public:
  static constexpr const char* kOverlayShield = "overlay_shield";
  static constexpr const char* kSceneShield = "gotoScene";

  // Timings, in ms.
  static constexpr double kOverlayDelayMs = 100;
  static constexpr double kOverlayFadeMs = 300;
  static constexpr double kRevealMs = 100;
  static constexpr double kHideFadeMs = 200;
  static constexpr double kFadeCloseMs = 300;
  static constexpr double kShieldOutMs = 350;
  static constexpr double kChangeMs = 150;
  static constexpr double kRebuildHideMs = 10;
  static constexpr double kRebuildRevealMs = 150;
  static constexpr double kCompletionDelayMs = 1;
  static constexpr double kSceneShieldInMs = 500;
  static constexpr double kSceneShieldOutMs = 1000;
  static constexpr double kSceneTransitionMs = 500;
  static constexpr double kRefreshShotMs = 2000;

  Navigation(Game& game, NavigationUses uses);
  // A still shot left on the stage would outlive the screens it was taken of.
  ~Navigation() override;
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // Each raises the "system" event "pause" / "unpause" only when it changes the state, so
  // nested pauses collapse into one.
  void pause();
  void unpause();
  bool isPaused() const override { return paused_; }

  platform::Scene* getCurrentScene() const;
  platform::Group* getCurrentView() const;
  // The open overlay, as the scene wrapper names it; null while none is open.
  platform::Scene* getCurrentOverlay() const;

  // A scene or overlay that nothing registered is logged as an "ERROR" and leaves the game
  // running where it was; an overlay's opener then hears once, with nothing.
  void gotoScene(const std::string& sceneName, SceneOptions options = {});
  // `time` is accepted and unused, as callers have always passed it.
  void showOverlay(const std::string& overlayName, OverlayOpener opener = {}, double time = 0);
  void revealOverlay(const std::string& overlayName, OverlayOpener opener = {},
                     double time = kRevealMs);
  void hideOverlay(OverlayResult result = {});
  void fadeOverlay(OverlayResult result = {});
  void changeOverlay(const std::string& overlayName, OverlayParamsRef data = nullptr);
  void crossFadeOverlay(const std::string& overlayName, OverlayParamsRef data = nullptr);

  // The still shot: made once per chain of overlays.
  platform::Group& prepareStillShot(double time = 0);
  void clearStillShot(std::function<void()> onComplete);
  void refreshStillShot() override;
  platform::Group* stillShot() const { return stillShot_.get(); }
  // Takes the still shot away at once, if there is one.
  void removeStillShot() { stillShot_.remove(); }

  GameHooks* sceneHooks() const override;
  GameHooks* overlayHooks() const override;

 private:
  struct Opening {
    double delayMs;
    double fadeMs;
    bool reveal;  // no muffling; "dimension" at once instead of the click; _fromFade
  };
  struct Closing {
    double fadeMs;
    bool unmuffle;
    bool click;
  };

  void open(const std::string& overlayName, OverlayOpener opener, Opening how);
  // `orElse` answers when the shield holds no completion.
  void close(OverlayResult result, Closing how, OverlayCompletion orElse = {});
  // An overlay that could not be shown: everything its opening did is undone.
  void abandon(const OverlayParamsRef& params);
  // Takes the open overlay away without its completion, then runs `next`.
  void handOver(double fadeMs, std::function<void()> next);
  OverlayParamsRef prepareHandOver(OverlayParamsRef data);
  void clearTouchFocus();
  void after(double ms, std::function<void()> fn);
  // For callbacks that others hold and may run after this is gone (the scene manager's
  // hand-over, the scene shield): they then do nothing.
  std::function<void()> whileAlive(std::function<void()> fn) const;

  Game& game_;
  NavigationUses uses_;
  StillShot stillShot_;
  bool paused_ = false;
  bool changingScene_ = false;  // a scene change keeps the game paused until it is done
  platform::Lifetime lifetime_;  // silences the navigation's timers when it goes
};

}  // namespace vostrel::nav
