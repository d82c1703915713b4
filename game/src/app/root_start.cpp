// The start-up, the system events and the reboot.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/composition_root.hpp"
#include "app/idle_scene.hpp"
#include "app/saved_state.hpp"
#include "core/config.hpp"
#include "core/root.hpp"
#include "platform/display/color.hpp"
#include "platform/log.hpp"
#include "scenes/top.hpp"
#include "services/ad_listener.hpp"
#include "util/patches_assert.hpp"

namespace vostrel::app {
namespace {

const std::string kDashes(39, '-');

// Root's init under a protected call: a failure is logged, and false.
bool runInit() { return protectedCall([] { return root().init(); }).value_or(false); }

// The maps web addresses are the settings "maps.appleUrl" and "maps.googleUrl" when given.
constexpr std::string_view kAppleMapsSetting = "maps.appleUrl";
constexpr std::string_view kGoogleMapsSetting = "maps.googleUrl";

// The battle-weather switches that are on; release builds see none.
DevWeatherSwitches devWeatherOf(const BuildInfo& info) {
  if (!info.dev()) return {};
  const DevSwitches& s = info.switches;
  auto on = [&s](std::string_view name) { return s.on(name) ? s[name] : platform::Json(); };
  return {on("devDay"),  on("devDusk"), on("devDark"),        on("devWeather"),
          on("devWeatherLittle"), on("devWind"), on("devTemperature"), on("devMoon")};
}

// Every developer build is the simulator; its position is this switch's {lat, lng} when set.
std::optional<platform::device::GeoPoint> devPositionOf(const BuildInfo& info) {
  if (!info.dev() || !info.devOn("devGPSPosition")) return std::nullopt;
  const platform::Json& position = info.switches["devGPSPosition"];
  if (!position.is_object() || !position.value("lat", platform::Json()).is_number() ||
      !position.value("lng", platform::Json()).is_number()) {
    return std::nullopt;
  }
  return platform::device::GeoPoint{position["lat"].get<double>(), position["lng"].get<double>()};
}

MapsAddresses mapsOf(const Settings& settings) {
  MapsAddresses maps;
  if (settings.has(kAppleMapsSetting)) maps.apple = settings.text(kAppleMapsSetting);
  if (settings.has(kGoogleMapsSetting)) maps.google = settings.text(kGoogleMapsSetting);
  return maps;
}

GameNetworkKind networkKindOf(const BuildInfo& info) {
  if (info.isIOS()) return GameNetworkKind::GameCenter;
  if (info.isAndroid()) return GameNetworkKind::GooglePlay;
  // The desktop's own network takes the Android path: its id travels as googlePlayId.
  return info.isWinPhone() ? GameNetworkKind::None : GameNetworkKind::GooglePlay;
}

}  // namespace

bool CompositionRoot::launch() {
  return runInit();
}

void CompositionRoot::init() {
  storage_.init(info_.appId);
  spec_.setStorage(storage_);
  ui_.init();
  run_ = std::make_unique<platform::Lifetime>();
  root().system.add([this](const platform::SystemEvent& e) { onSystem(e); }, run_->watch());
}

void CompositionRoot::onSystem(const platform::SystemEvent& event) {
  platform::print("INFO", "system event", event.type);
  const std::string& type = event.type;
  if (type == "applicationStart") {
    startApplication();
  } else if (type == "reboot") {
    reboot();
  } else if (!session_) {
    return;
  } else if (type == "applicationSave") {
    storeSaveState(session_->game(), storage_);
  } else if (type == "applicationSuspend" || type == "applicationExit") {
    session_->game().onPause();
    storeSaveState(session_->game(), storage_);
  } else if (type == "pause") {
    session_->game().onPause();
  } else if (type == "unpause" || type == "applicationResume") {
    session_->game().onUnpause(type);
  }
}

// What the game's setup starts of the device services, with the build's keys; each init works
// once, so a reboot finds them running with their state (the analytics queue and user id, the
// no-ads flag).
void CompositionRoot::startDeviceServices() {
  audio_.init();
  analytics_.init({.keys = info_.services.analytics,
                   .version = info_.analyticsBuildName(),
                   .storage = &storage_,
                   .info = {{"platformName", info_.platformName},
                            {"arch", info_.arch},
                            {"model", info_.model},
                            {"os", info_.os},
                            {"osVersion", info_.osVersion},
                            {"engineVersion", info_.engineVersion},
                            {"client", info_.clientId},
                            {"version", info_.version},
                            {"rendering", info_.rendering}},
                   .debug = info_.dev()});
  ads_.init({.keys = info_.services.ads,
             .debug = info_.dev(),
             .noAds = info_.dev() && info_.devOn("devNoAds"),
             .listener = dorvex::gameAdListener(ads_, analytics_)});
}

void CompositionRoot::startApplication() {
  if (session_) {
    platform::print("WARN", "root", "applicationStart with a game running: nothing changed");
    return;
  }
  ++starts_;
  startDeviceServices();
  session_ = std::make_unique<GameSession>(
      GameUses{.navigation = {.runtime = runtime_,
                              .scenes = *scenes_,
                              .safeScenes = *safeScenes_,
                              .ui = ui_,
                              .audio = audio_,
                              .assets = assets_,
                              .analytics = analytics_,
                              .isAndroid = info_.isAndroid()},
               .screens = {.runtime = runtime_,
                           .keys = keys_,
                           .particles = particles_,
                           .framesPerSecond = double(AppConfig{}.fps)},
               .player = {.analytics = analytics_,
                          .record = {.tables = tables_, .client = client_},
                          .network = networkKindOf(info_),
                          .networkAlias = gameNetwork_.aliasSource(),
                          .devPlayerId = devPlayerIdHook()},
               .clock = clock_,
               .model = {.clientVersion = info_.version,
                         .abTest = abTest_,
                         .effects = effects_,
                         .cosmetic = streams_.cosmetic,
                         .ads = ads_,
                         .notifications = device_.notifications(),
                         .gates = {.devCashShop = info_.devOn("devCashShop"),
                                   .devShed = info_.devOn("devShed")}},
               .server = {.client = client_,
                          .spec = spec_,
                          .forceSpecDownload = info_.dev() && info_.devOn("devForceSpecDownload"),
                          .dev = devServerSwitches(info_)},
               .devClock = devClockOptions(info_, settings_),
               .geo = {.location = &device_.location(),
                       .mapViews = &device_.mapViews(),
                       .urls = &device_.urls(),
                       .simulator = info_.dev(),
                       .devPosition = devPositionOf(info_),
                       .maps = mapsOf(settings_),
                       .ios = info_.isIOS(),
                       .devWeather = devWeatherOf(info_)},
               .achievements = gameNetwork_.achievementUses()},
      ScreenServices{.ui = ui_,
                     .effects = effects_,
                     .assets = assets_,
                     .random = streams_.cosmetic,
                     .keyboardFocus = keyboardFocus_,
                     .urls = device_.urls(),
                     .client = client_},
      *scenes_);
  Game& game = session_->game();
  root().setGame(&game);
  game.restoreSaveState(loadSaveState(storage_));
  gameNetwork_.start(game, storage_);
  game.activateScreenTouchEffect();
  game.listen();
  runtime_.timers().start(
      kFirstSceneDelayMs,
      [&game](const platform::TimerEvent&) {
        game.gotoScene(std::string(scenes::kTopScene), {.color = platform::Color::black()});
      },
      1, run_->watch());
}

// Developer builds only: the developer tools learn the player's id.
std::function<void(std::int64_t)> CompositionRoot::devPlayerIdHook() {
  if (!info_.dev()) return {};
  return [this](std::int64_t id) { devTools_.setPlayerId(id); };
}

// Nothing of the game answers from here on: Root forgets it, and neither the key traps nor the
// push and store services hold anything of it.
void CompositionRoot::endSession() {
  root().setGame(nullptr);
  push_.init({});
  store_.init({});
  keys_.setOverlayDone({});
  keys_.releaseBackAndConfirmButton();
  keys_.setBackButtonActive(true);  // each start begins with the back key on
}

void CompositionRoot::reboot() {
  platform::print("SYSTEM", kDashes);
  platform::print("SYSTEM", "reboot", "begin");
  if (session_) {
    protectedCall([this] { session_->game().onPause(); });
    protectedCall([this] { session_->game().destroy(); });
  }
  endSession();
  protectedCall([this] {
    scenes_->goTo(std::string(kIdleScene), {.transition = platform::Transition::None});
  });
  run_.reset();
  rebooting_ = std::make_unique<platform::Lifetime>();
  runtime_.timers().start(
      kRebootSecondHalfMs, [this](const platform::TimerEvent&) { rebootSecondHalf(); }, 1,
      rebooting_->watch());
}

void CompositionRoot::rebootSecondHalf() {
  protectedCall([this] { scenes_->removeAllScenes(); });
  // The manager removes them at its next step, in this frame's listeners: the game goes once
  // it has, so that no screen's last handler reaches a game that is gone. A change the old
  // game had under way (a scene shield that ended meanwhile) may bring a screen back: it goes
  // the same way.
  runtime_.events().frame.add(
      [this](const platform::FrameEvent&) {
        if (!scenes_->idle()) return;
        if (!scenes_->sceneNames().empty() || scenes_->overlay()) {
          protectedCall([this] { scenes_->removeAllScenes(); });
          return;
        }
        finishReboot();
      },
      rebooting_->watch());
}

void CompositionRoot::finishReboot() {
  rebooting_.reset();
  if (session_) session_->uninstall();
  session_.reset();
  platform::print("SYSTEM", "reboot", "done");
  platform::print("SYSTEM", "");
  platform::print("SYSTEM", kDashes);
  if (!runInit()) {
    platform::print("ERROR", "root", "the start-up failed after the reboot");
    return;
  }
  root().dispatchSystem("applicationStart");
}

}  // namespace vostrel::app
