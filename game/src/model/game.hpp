#pragma once
// The Game object: the one model every screen receives. It borrows the services it is given
// and owns nothing global.
//
// Navigation: scenes and overlays are opened by name through it. While an overlay is open the
// game is paused, the scene's view is hidden behind the still shot, and the named shield
// "overlay_shield" holds the opener's completion, which the close calls once with whatever the
// overlay passed. One overlay at a time: opening one while another is open replaces it and
// reuses the shield and the still shot.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "assets/asset_manager.hpp"
#include "services/analytics.hpp"
#include "services/audio.hpp"
#include "fx/effects.hpp"
#include "model/character_record.hpp"
#include "nav/game_hooks.hpp"
#include "nav/overlay_params.hpp"
#include "nav/still_shot.hpp"
#include "services/game_keys.hpp"
#include "services/server_client/client.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/display/color.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "nav/safe_scenes.hpp"
#include "data/spec_master.hpp"
#include "ui/ui.hpp"

namespace vostrel {

struct GameServices {
  platform::Runtime& runtime;
  platform::SceneManager& scenes;
  SafeScenes& safeScenes;  // names the overlay on screen
  ui::Ui& ui;
  dorvex::Audio& cues;
  GameKeys& keys;
  assets::AssetManager& assets;
  dorvex::Analytics& analytics;
  bool isAndroid = false;  // the still shot is taken again after a resume there
  // The game server (the account, its clock, its links) and the game data; without them the
  // getters answer as for an install without an account and without data.
  pelkora::Client* client = nullptr;
  SpecMaster* spec = nullptr;
  fx::Effects* effects = nullptr;            // the effects library (the rank-up hint's arrow)
  platform::device::UrlOpener* urls = nullptr;  // the device's browser
  platform::KeyboardFocus* keyboardFocus = nullptr;  // the text fields' one focus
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

  // --- the screen in front: frames, seconds, pause, keys (see GameHooks) ---
  // Starts the frame listener, the one-second timer and the key routing to the open overlay;
  // they end with the Game.
  void listen();
  void enterFrame(const platform::FrameEvent& event);
  void onSecond(const platform::TimerEvent& event);
  // The "system" event "pause" / "unpause" reach the screens through these; a resume of the
  // application ("applicationResume") first refreshes the still shot.
  void onPause();
  void onUnpause(const std::string& eventType = "unpause");
  // The open overlay, as the scene wrapper names it; null while none is open.
  platform::Scene* getCurrentOverlay() const;

  // --- the player, as far as the toolkit reads it ---
  // The player record (its credits, its agency, ...); the player model fills it.
  void setPlayer(platform::Json player) { player_ = std::move(player); }
  const platform::Json& player() const { return player_; }
  // credits.cash, 0 when unset.
  double getCash() const;
  // A copy of the agency record: the rank of each section under its name.
  platform::Json getAgency() const;
  // The cash that agency rank costs (the game-data table "agencyRank"); nothing beyond the
  // table's end or without the table.
  std::optional<double> getAgencyRankCost(int rank) const;
  // The account id (0 without an account) and uuid ("" without one).
  std::pair<std::int64_t, std::string> getPlayerId() const;
  // The server-synchronised clock in ms.
  std::int64_t getTime() const;
  // The game server's profile page of an agency; the player's own without an id.
  std::string getProfileUrl(std::optional<std::int64_t> charId = std::nullopt) const;
  // True the first time for a name, and marks it done; false ever after.
  bool doOnceTutorial(const std::string& name);
  bool isTutorialDone(const std::string& name) const { return tutorials_.contains(name); }
  // The character of that id, its name looked up; an id the characters table lacks takes the
  // record of character 0.
  CharacterRecord makeCharacter(int charId) const;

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
  dorvex::Audio& audio() const { return services_.cues; }
  GameKeys& keys() const { return services_.keys; }
  assets::AssetManager& assets() const { return services_.assets; }
  dorvex::Analytics& analytics() const { return services_.analytics; }
  pelkora::Client* client() const { return services_.client; }
  fx::Effects* effects() const { return services_.effects; }
  platform::device::UrlOpener* urls() const { return services_.urls; }
  platform::KeyboardFocus* keyboardFocus() const { return services_.keyboardFocus; }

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
  static constexpr double kSecondMs = 1000;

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
  // For callbacks that others hold and may run after this Game is gone (the scene manager's
  // hand-over, the scene shield, the key routing): they then do nothing.
  std::function<void()> whileAlive(std::function<void()> fn) const;
  GameHooks* sceneHooks() const;
  GameHooks* overlayHooks() const;

  GameServices services_;
  StillShot stillShot_;
  bool paused_ = false;
  bool changingScene_ = false;  // a scene change keeps the game paused until it is done
  platform::Json player_ = platform::Json::object();
  std::set<std::string, std::less<>> tutorials_;
  platform::Lifetime lifetime_;  // silences the navigation's timers when the game goes
};

}  // namespace vostrel
