#pragma once
// The Game object: the one model every screen receives. It borrows the services it is given
// and owns nothing global.
//
// Navigation: scenes and overlays are opened by name through it. While an overlay is open the
// game is paused, the scene's view is hidden behind the still shot, and the named shield
// "overlay_shield" holds the opener's completion, which the close calls once with whatever the
// overlay passed. One overlay at a time: opening one while another is open replaces it and
// reuses the shield and the still shot.
#include <string>

#include "assets/asset_manager.hpp"
#include "dorvex/analytics.hpp"
#include "dorvex/audio_cues.hpp"
#include "game/overlay_params.hpp"
#include "game/still_shot.hpp"
#include "game_keys.hpp"
#include "platform/display/color.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "safe_scenes.hpp"
#include "ui/ui.hpp"

namespace vostrel {

struct GameServices {
  platform::Runtime& runtime;
  platform::SceneManager& scenes;
  SafeScenes& safeScenes;  // names the overlay on screen
  ui::Ui& ui;
  dorvex::SoundCues& cues;
  GameKeys& keys;
  assets::AssetManager& assets;
  dorvex::Analytics& analytics;
  bool isAndroid = false;  // the still shot is taken again after a resume there
};

// How gotoScene changes scene. The scene's params hold `data`; their context is the Game.
struct SceneOptions {
  platform::Transition effect = platform::Transition::Fade;
  platform::Color color = platform::Color::white();  // of the shield the change runs under
  platform::Json data = platform::Json::object();
};

class Game {
 public:
  static constexpr const char* kOverlayShield = "overlay_shield";
  static constexpr const char* kSceneShield = "gotoScene";

  explicit Game(GameServices services);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // --- lifecycle ---
  // Each raises the "system" event "pause" / "unpause" only when it changes the state, so
  // nested pauses collapse into one.
  bool pause();
  bool unpause();
  bool isPaused() const { return paused_; }

  // --- navigation ---
  platform::Scene* getCurrentScene() const;
  platform::Group* getCurrentView() const;

  bool gotoScene(const std::string& sceneName, SceneOptions options = {});
  // `time` is accepted and unused, as callers have always passed it.
  bool showOverlay(const std::string& overlayName, OverlayOpener opener = {}, double time = 0);
  bool revealOverlay(const std::string& overlayName, OverlayOpener opener = {},
                     double time = kRevealMs);
  bool hideOverlay(OverlayResult result = {});
  bool fadeOverlay(OverlayResult result = {});
  bool changeOverlay(const std::string& overlayName, OverlayParamsRef data = nullptr);
  bool crossFadeOverlay(const std::string& overlayName, OverlayParamsRef data = nullptr);

  // --- the still shot ---
  platform::Group& prepareStillShot(double time = 0);
  void clearStillShot(std::function<void()> onComplete);
  void refreshStillShot();
  platform::Group* stillShot() const { return stillShot_.get(); }

  // --- services, for the screens ---
  platform::Runtime& runtime() const { return services_.runtime; }
  platform::SceneManager& scenes() const { return services_.scenes; }
  ui::Ui& ui() const { return services_.ui; }
  dorvex::SoundCues& audio() const { return services_.cues; }
  GameKeys& keys() const { return services_.keys; }
  assets::AssetManager& assets() const { return services_.assets; }
  dorvex::Analytics& analytics() const { return services_.analytics; }

  // Timings of the navigation, in ms.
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

 private:
  struct Opening {
    double delayMs;
    double fadeMs;
    bool reveal;  // no muffling; "dimension" at once instead of the click; _fromFade
  };
  struct Closing {
    double fadeMs;
    bool loud;  // unmuffles the music and clicks
  };

  bool open(const std::string& overlayName, OverlayOpener opener, Opening how);
  bool close(OverlayResult result, Closing how);
  // Takes the open overlay away without its completion, then runs `next`.
  void handOver(double fadeMs, std::function<void()> next);
  OverlayParamsRef prepareHandOver(OverlayParamsRef data);
  void clearTouchFocus();
  void after(double ms, std::function<void()> fn);

  GameServices services_;
  StillShot stillShot_;
  bool paused_ = false;
  bool changingScene_ = false;  // a scene change keeps the game paused until it is done
  platform::Lifetime lifetime_;  // silences the navigation's timers when the game goes
};

}  // namespace vostrel
