#pragma once
// The composition root: the one place that builds every long-lived object of the game, in the
// order each needs the ones before it, and takes them down in the reverse order.
//
// Two lifetimes. What the process keeps (below, the members up to the scene wrapper) is built
// once, here, and outlives every reboot: the settings, the build info, the random streams, the
// storage and the game data, the server clock and client, the device services, the key traps,
// the toolkit, the bitmap text, the effects and the scene manager. What one application start
// builds and a reboot destroys is the game session: the Game and the screens registered for it.
//
// The start-up is Root's init, run at launch and again on every reboot. It sets up afresh what
// a start reads (the storage's name prefix, an empty game-data cache, no shield left over) and
// registers the handler of the system events, which the root forwards from the platform: the
// application start builds the session and opens "top"; a reboot pauses the game, switches to
// an empty scene, removes every scene 100 ms later, destroys the session once no screen is
// left to reach it, and runs the start-up and the application start again.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/debug_menu_setup.hpp"
#include "app/dev_switch_record.hpp"
#include "app/game_network_service.hpp"
#include "app/gc.hpp"
#include "app/game_session.hpp"
#include "app/startup_display.hpp"
#include "battle/skills/skills.hpp"
#include "battle/units/unit_presenter.hpp"
#include "dev/battle_card_tappers.hpp"
#include "dev/dev_battle.hpp"
#include "dev/dev_overlay.hpp"
#include "dev/dialog_answerer.hpp"
#include "model/startup_download.hpp"
#include "assets/asset_manager.hpp"
#include "core/ab_test.hpp"
#include "core/info.hpp"
#include "core/random_streams.hpp"
#include "core/settings.hpp"
#include "core/storage.hpp"
#include "data/game_tables.hpp"
#include "data/spec_master.hpp"
#include "dev/dev_tools.hpp"
#include "fx/effects.hpp"
#include "fx/sheet_pictures.hpp"
#include "fx/sheets/sheet_store.hpp"
#include "model/game_clock.hpp"
#include "model/server_session.hpp"
#include "nav/debug_menu_ctrl.hpp"
#include "nav/safe_scenes.hpp"
#include "platform/audio/audio.hpp"
#include "platform/device/desktop_device.hpp"
#include "platform/device/env_vars.hpp"
#include "platform/device/launch_arguments.hpp"
#include "platform/events.hpp"
#include "platform/files.hpp"
#include "platform/guard.hpp"
#include "platform/lifetime.hpp"
#include "platform/net/http.hpp"
#include "platform/net/http_transport.hpp"
#include "platform/particles/particles.hpp"
#include "platform/runtime.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "services/ads.hpp"
#include "services/analytics_sink.hpp"
#include "services/desktop_ad_network.hpp"
#include "services/desktop_analytics.hpp"
#include "services/desktop_audio.hpp"
#include "services/push.hpp"
#include "services/fb.hpp"
#include "services/social.hpp"
#include "services/social_network.hpp"
#include "util/scheduler.hpp"
#include "services/store.hpp"
#include "services/desktop_store_backend.hpp"
#include "services/in_app_store.hpp"
#include "services/game_keys.hpp"
#include "services/server_client/client.hpp"
#include "services/server_client/synctime.hpp"
#include "text/kit.hpp"
#include "ui/ui.hpp"

namespace vostrel::app {

// The setting that fixes the random streams' seed (VOSTREL_RANDOM_SEED); without it they are
// seeded from the clock.
inline constexpr std::string_view kRandomSeedSetting = "random.seed";
// The profile the desktop's social network answers a login with.
inline constexpr std::string_view kDesktopSocialIdSetting = "social.desktopProfileId";
inline constexpr std::string_view kDesktopSocialNameSetting = "social.desktopFirstName";
// A developer's fixed game time in ms (VOSTREL_DEV_TIME) and clock offset in seconds
// (VOSTREL_DEV_TIME_OFFSET); developer builds only.
inline constexpr std::string_view kDevTimeSetting = "dev.time";
inline constexpr std::string_view kDevTimeOffsetSetting = "dev.timeOffset";

// The game clock's developer options of this build and these settings.
DevClockOptions devClockOptions(const BuildInfo& info, const Settings& settings);
// The server session's developer stand-ins of this build: none in a release build.
DevServerSwitches devServerSwitches(const BuildInfo& info);

// What the program hands the root: the loop and the folders it made, and how this run reaches
// the outside. Tests hand fakes.
struct RootEnvironment {
  platform::Runtime& runtime;
  const platform::Folders& folders;
  platform::device::EnvLookup env = platform::device::processEnvironment();
  // The null audio device, and addresses recorded instead of opened.
  bool headless = false;
  // How the game server is reached; none: over curl.
  std::unique_ptr<platform::HttpTransport> transport{};
  pelkora::UnixSecondsSource deviceSeconds = pelkora::systemUnixSeconds;
  // Headless developer runs: a dialog left open for 2 s is answered with its last button, and a
  // battle's card waiting 4 s for a tap is tapped.
  bool answerDialogs = false;
  // Headless runs: each frame waits up to this long (real time) for the exchanges in flight;
  // 0: no wait (a scripted transport answers on the loop clock alone).
  double waitForHttpMs = 0;
  // What the game was launched with; used by the first application start only.
  platform::device::LaunchArguments launch{};
  // Developer builds: the test battle (dev::devBattleNames) each application start opens in
  // place of the download and the title, played by itself; the player's save is then neither
  // read nor written. None: the game as usual.
  std::optional<std::string> devBattle{};
  // Developer builds: the overlay opened once the game first logs in. None: the game as usual.
  std::optional<dev::DevOverlayAsk> devOverlay{};
  // Developer builds with the log view: the on-screen console and the performance meter. The
  // program turns them on; tests leave them off unless they test them (the meter's figures
  // change from run to run, and the tools sit over every screen a test taps or draws).
  bool devConsole = false;
};

class CompositionRoot {
 public:
  // Builds what the process keeps and forwards the platform's system events to Root. Raises
  // what a service raises on a setting it cannot use (StorageError for a malformed key).
  explicit CompositionRoot(RootEnvironment environment);
  ~CompositionRoot();
  CompositionRoot(const CompositionRoot&) = delete;
  CompositionRoot& operator=(const CompositionRoot&) = delete;

  // The guarded start: Root's init, once. The platform's "applicationStart" (raised by
  // Runtime::run, or by a test) then builds the game. False, with "ERROR" logged, when the
  // start-up failed.
  bool launch();

  // The current game; null before the first application start and while a reboot runs.
  Game* game() const { return session_ && !rebooting_ ? &session_->game() : nullptr; }
  // The screens the current game registered; null when there is no game.
  const nav::ScreenRegistry* screens() const {
    return session_ && !rebooting_ ? &session_->screens() : nullptr;
  }
  // Whether the current game has been set up (the start-up download and its save are done).
  bool setUp() const { return game() && setUp_; }
  // The download's progress display; null once the start-up has passed it.
  const ProgressDisplay* progress() const { return progress_.get(); }
  bool splashShown() const { return splash_ && splash_->shown(); }
  bool coverShown() const { return splash_ && splash_->coverShown(); }
  const dev::DialogAnswerer* dialogAnswerer() const { return answerer_.get(); }
  // The watched battle of this application start; null without --battle.
  const dev::DevBattle* devBattle() const { return devBattle_.get(); }
  // Application starts so far: 1 after launch, one more after every reboot.
  int starts() const { return starts_; }

  platform::Runtime& runtime() const { return runtime_; }
  platform::SceneManager& scenes() const { return *scenes_; }
  ui::Ui& ui() { return ui_; }
  fx::Effects& effects() { return effects_; }
  assets::AssetManager& assets() { return assets_; }
  platform::KeyboardFocus& keyboardFocus() { return keyboardFocus_; }
  const BuildInfo& info() const { return info_; }
  RandomStreams& streams() { return streams_; }
  platform::Particles& particles() { return particles_; }  // the process's, stepped each frame
  pelkora::Client& client() { return client_; }
  platform::device::DesktopDevice& device() { return device_; }
  // The one accelerometer, the device's: tilting scenes listen to it, tests set its gravity.
  platform::device::DesktopAccelerometer& accelerometer() { return device_.accelerometer(); }
  // The device and store services, kept for the process. Each application start starts the
  // audio, analytics and ads (their init works once; later starts get the running ones).
  dorvex::DesktopAudio& audio() { return audio_; }
  dorvex::DesktopAnalytics& analytics() { return analytics_; }
  dorvex::Ads& ads() { return ads_; }
  dorvex::DesktopAdNetwork& adNetwork() { return adNetwork_; }
  dorvex::ST& store() { return store_; }
  dorvex::Push& push() { return push_; }
  dorvex::Social& social() { return social_; }
  GameNetworkService& gameNetwork() { return gameNetwork_; }
  const Storage& storage() const { return storage_; }
  Storage& storage() { return storage_; }
  const dev::DevTools& devTools() const { return devTools_; }
  // The debug menu the title and the home map start (developer builds with devMenu); a
  // stand-in doing nothing in release builds.
  nav::DebugMenuCtrl& debugMenu() { return *debugMenu_; }
  // The build info as the debug menu has left it: the current developer switches.
  const BuildInfo& currentInfo() const { return devRecord_.info(); }

  // The delay between the reboot's switch to the empty scene and the removal of every scene.
  static constexpr double kRebootSecondHalfMs = 100;
  // The first scene opens this long after the game is built.
  static constexpr double kFirstSceneDelayMs = 10;
  // The download begins this long after the first start's advice is closed.
  static constexpr double kDownloadAfterAdviceMs = 300;

 private:
  // The start-up (root_start.cpp).
  void init();
  void waitForHttp(double now);
  void onLink(const std::string& url);
  void queueLink(std::string api, std::string data);
  void useLaunchArguments();
  void beginDownload();
  void onDownloadReport(int rate, bool ok, std::optional<double> version);
  void storeFirstState();
  void failedSave(const std::string& error);
  void showStartFailure();
  void showCover();
  void onUnhandledError(const platform::UnhandledError& error);
  void setupGame(platform::Json state);
  void startServerClient(std::int64_t id, const std::string& uuid);
  void openFirstScene(Game& game);
  bool useInstallKey();
  void chooseStartLanguage();
  void reportFailedSave();
  const std::string& deviceLanguage();
  void onSystem(const platform::SystemEvent& event);
  void startApplication();
  const SkillRegistry* skillRegistry();
  std::optional<std::string> setupDevMission(Game& game, const std::string& sid);
  bool makeDevBattle();
  void startDevBattle();
  void onDevBattleEnded(std::optional<battle::MissionOutcome> outcome);
  void saveState();
  void startDeviceServices(const Game& game);
  void reboot();
  void rebootSecondHalf();
  void finishReboot();
  void endSession();
  std::function<void(std::int64_t)> devPlayerIdHook();

  platform::Runtime& runtime_;
  const platform::Folders& folders_;
  bool headless_;
  platform::device::DesktopDevice device_;
  const Settings settings_;
  const BuildInfo info_;
  DevSwitchRecord devRecord_{info_};  // the switches' current record, which the menu replaces
  RandomStreams streams_;
  Storage storage_;
  SpecMaster spec_;
  data::GameTables tables_;
  AbTest abTest_;
  pelkora::SyncClock clock_;
  platform::Http http_;
  pelkora::Client client_;
  platform::Audio audioDevice_;
  dorvex::DesktopAudio audio_;
  dorvex::DesktopAnalyticsSink analyticsSink_;
  dorvex::DesktopAnalytics analytics_;
  dorvex::DesktopAdNetwork adNetwork_;
  dorvex::DesktopAds ads_;
  dorvex::DesktopStoreBackend storeBackend_;
  dorvex::ST store_;
  dorvex::DesktopPush push_;
  TimerScheduler socialTicks_;
  dorvex::DesktopSocialNetwork socialNetwork_;
  dorvex::FB social_;
  GameKeys keys_;
  platform::TextureCache textures_;  // the fonts and the splash cover; the rest is the assets'
  assets::PictureCache assetPictures_;
  GarbageControl gc_{textures_, assetPictures_};
  assets::AssetManager assets_;
  ui::Ui ui_;
  typeloom::BitmapTextKit text_;
  fx_sheets::SheetStore sheets_;
  fx::SheetPictures pictures_;
  fx::Effects effects_;
  platform::KeyboardFocus keyboardFocus_;
  platform::Particles particles_;
  dev::DevTools devTools_;
  std::unique_ptr<nav::DebugMenuCtrl> debugMenu_ =
      makeDebugMenu({.runtime = runtime_, .ui = ui_, .rules = streams_.rules, .record = devRecord_});
  GameNetworkService gameNetwork_;
  // Held by pointer so that the destructor can take the screens away first, while the game
  // and every service they borrow still live.
  std::unique_ptr<platform::SceneManager> scenes_;
  std::unique_ptr<SafeScenes> safeScenes_;

  std::optional<platform::device::LaunchArguments> launch_;
  bool answerDialogs_;
  double httpWaitMs_;
  std::size_t gaveUpAt_ = 0;  // in flight when the last wait ran out; 0: none ran out
  std::unique_ptr<dev::DialogAnswerer> answerer_;
  std::unique_ptr<dev::BattleCardTappers> cardTappers_;  // with the answerer, for a headless battle
  std::optional<std::string> devBattleName_;
  std::unique_ptr<dev::DevBattle> devBattle_;
  std::optional<dev::DevOverlayAsk> devOverlayAsk_;
  std::unique_ptr<dev::DevOverlayOpener> devOverlay_;
  std::unique_ptr<Splash> splash_;
  // One application start's: the download, its display and the state it completes.
  std::unique_ptr<ProgressDisplay> progress_;
  std::unique_ptr<StartupDownload> download_;
  platform::Json startState_ = platform::Json::object();
  bool setUp_ = false;
  std::string language_;
  bool handlingErrors_ = false;
  bool hadFailure_ = false;
  platform::UnhandledErrorHandler previousErrorHandler_;  // the text table this root installed, taken out with the root

  // The skills' static specs the game's templates fall back on, made at the first start; they
  // present nothing (the battle makes its own registry over its presenter).
  battle::NullUnitPresenter skillPresenter_;
  std::unique_ptr<battle::skills::Skills> skills_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<platform::Lifetime> run_;        // one run of init: its system-event handler
  std::unique_ptr<platform::Lifetime> rebooting_;  // the reboot's delay and its wait
  int starts_ = 0;
  platform::Lifetime lifetime_;  // the loop's hooks into this root (services, event forwarding)
};

}  // namespace vostrel::app
