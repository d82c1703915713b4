// The start-up, the system events and the reboot.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/composition_root.hpp"
#include "app/dev_options.hpp"
#include "data/spec_names.hpp"
#include "app/idle_scene.hpp"
#include "app/saved_state.hpp"
#include "app/start_files.hpp"
#include "core/i18n.hpp"
#include "util/patches_app.hpp"
#include "services/server_client/uuid.hpp"
#include "core/config.hpp"
#include "core/root.hpp"
#include "platform/display/color.hpp"
#include "platform/guard.hpp"
#include "platform/log.hpp"
#include "platform/net/url.hpp"
#include "services/ad_listener.hpp"
#include "util/patches_assert.hpp"

namespace vostrel::app {
namespace {

const std::string kDashes(39, '-');
constexpr std::string_view kStorageFull = "Storage is Full, please free up storage and try again";
constexpr std::string_view kLinkScheme = "drvo";
constexpr std::string_view kApology =
    "We're very sorry. V-Ostrel encountered an unexpected problem. The error info has been sent "
    "to the developers";
constexpr double kLinkDelayMs = 100;
constexpr std::string_view kTroubleLoading = "There was a trouble loading your last session";
constexpr std::string_view kStorageFullJa = "デバイスのディスクの容量は不足してます";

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

// "true" alone hands the heroes' turns to their AI; absent or anything else, they wait for the
// player's taps.
bool heroAiOf(const Settings& settings) {
  return settings.has(setting::kDevHeroAi) && settings.text(setting::kDevHeroAi) == "true";
}

// The battle's switches that are on; release builds see none.
scenes::DevBattleSwitches devBattleOf(const BuildInfo& info, const Settings& settings) {
  if (!info.dev()) return {};
  const DevSwitches& s = info.switches;
  scenes::DevBattleSwitches dev{.skipStory = s.on("skipStory"), .heroAi = heroAiOf(settings)};
  if (s["devXpBoost"].is_number()) dev.xpBoost = s["devXpBoost"].get<double>();
  if (s.on("devTeamSync")) dev.teamSync = s["devTeamSync"];
  dev.debugGrid = s.on("devDebugGrid");
  dev.minigameNoTime = s.on("devMinigameNoTime");
  // A number of ms added to every crossing; false (or anything else) adds nothing.
  if (s["devCounterGameSlow"].is_number()) dev.counterGameSlowMs = s["devCounterGameSlow"].get<double>();
  if (s["devGhostId"].is_number_integer()) dev.ghostId = s["devGhostId"].get<std::int64_t>();
  return dev;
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

// The English quotes' keys, in the shipped table's order, for the home map's text check.
constexpr std::string_view kQuotesTable = "lang.en.quotes";
std::vector<std::string> shippedQuoteKeys(const platform::Folders& folders) {
  std::vector<std::string> keys;
  const auto loaded = spec::loadShipped(folders, kQuotesTable);
  if (const auto* table = std::get_if<platform::Json>(&loaded); table && table->is_object()) {
    for (const auto& entry : table->items()) keys.push_back(entry.key());
  } else {
    platform::print("WARN", "menu", "no quotes table");
  }
  return keys;
}

}  // namespace

bool CompositionRoot::launch() {
  if (!handlingErrors_) {
    handlingErrors_ = true;
    previousErrorHandler_ = platform::setUnhandledErrorHandler(
        [this](const platform::UnhandledError& error) { onUnhandledError(error); });
  }
  splash_ = std::make_unique<Splash>(runtime_);
  showCover();
  if (info_.dev()) platform::print("SYSTEM", "debug mode on");
  if (headless_ && answerDialogs_) {
    answerer_ = std::make_unique<dev::DialogAnswerer>(runtime_, ui_.dialogs(), device_.alerts());
    // A test battle taps its own cards.
    if (!devBattleName_) cardTappers_ = std::make_unique<dev::BattleCardTappers>(runtime_, ui_);
  }
  if (info_.dev() && devOverlayAsk_ && !devOverlay_) {
    devOverlay_ = std::make_unique<dev::DevOverlayOpener>(
        *devOverlayAsk_, dev::DevOverlayUses{.runtime = runtime_,
                                             .game = [this] { return game(); },
                                             .screens = [this] { return screens(); },
                                             .scenes = *scenes_,
                                             .ui = ui_});
  }
  if (runInit()) return true;
  showStartFailure();
  return false;
}

// The day's cover goes over the splash: from the temporary folder when a start of this UTC day
// fetched it, else from the asset server. Without it the splash stays alone.
void CompositionRoot::showCover() {
  const CoverDay day = coverDay(clock_.deviceSeconds());
  const std::filesystem::path file = folders_.base(platform::Folder::Temporary) / day.fileName;
  if (std::filesystem::exists(file)) {
    splash_->showCover(textures_.load(file));
    return;
  }
  http_.download(
      {.request = {.method = platform::HttpMethod::Get,
                   .url = info_.api.assets.url("coverImage.png") + "?" + day.query},
       .name = day.fileName,
       .folder = platform::Folder::Temporary},
      folders_, [this, alive = lifetime_.watch()](const platform::DownloadEvent& event) {
        if (!alive.alive() || event.phase != platform::DownloadPhase::Ended) return;
        if (event.reply.isError) {
          platform::print("INFO", "Network error - download failed");
          return;
        }
        if (splash_) splash_->showCover(textures_.load(event.path));
      });
}

// Only the first unhandled error of the process is acted on (this root lives as long). Developer builds with the log view show it and go
// on; the others apologise and end the app. A handler that was there before hears every one.
void CompositionRoot::onUnhandledError(const platform::UnhandledError& error) {
  if (previousErrorHandler_) previousErrorHandler_(error);
  root().markFailure();
  if (hadFailure_) return;
  hadFailure_ = true;
  platform::print("ERROR", error.message, error.context);
  if (info_.dev() && info_.switches.on("logView")) {
    ui_.alert("Unhandled exception:" + error.message + "\n" + error.context);
    devTools_.showConsole();
    return;
  }
  auto apologise = [this] {
    ui_.alert(L(kApology), [this](bool) { killApp(runtime_, info_.isSimulator()); });
  };
  if (info_.dev()) {
    ui_.alert(L("Error: Encountered unexpected problem"), [apologise](bool) { apologise(); });
  } else {
    apologise();
  }
}

// The app stays on this alert; closing it opens the support page.
void CompositionRoot::showStartFailure() {
  ui_.alert(L("Error: cant start game"), [this](bool) {
    device_.urls().openUrl("http://" + info_.urls.support + "lang=" + i18n::texts().getLanguage());
  });
}

void CompositionRoot::init() {
  gc_.stop();
  platform::print("SYSTEM", info_.platformName, info_.arch, info_.model, info_.os,
                  info_.osVersion, info_.engineVersion);
  ui_.init();
  storage_.init(info_.appId);
  if (!useInstallKey()) return;
  platform::print("SYSTEM", "storage", "initialized");
  spec_.setStorage(storage_);
  platform::print("SYSTEM", "specMaster", "initialized");
  chooseStartLanguage();
  reportFailedSave();
  run_ = std::make_unique<platform::Lifetime>();
  root().system.add([this](const platform::SystemEvent& e) { onSystem(e); }, run_->watch());
  platform::print("SYSTEM", "done");
}

// The per-install key names this install's files; a first start makes one. When it cannot be
// stored the app cannot keep anything: it ends once the player has read why.
bool CompositionRoot::useInstallKey() {
  StorageRead read = loadStartFile(storage_, kInstallKeyFile);
  const bool cleanStart = info_.isSimulator() && info_.devOn("devCleanStart");
  std::string key;
  if (read.loaded() && read.value.is_string() && !cleanStart) {
    key = read.value.get<std::string>();
  } else {
    key = makeInstallKey(pelkora::secureDraw, clock_.deviceSeconds());
    const StorageResult saved = storage_.save(kInstallKeyFile, key, {.backup = true});
    if (!saved) {
      platform::print("ERROR", "storage", "can't initialize");
      ui_.alertNative(std::string(deviceLanguage() == "ja" ? kStorageFullJa : kStorageFull),
                      [this] { killApp(runtime_, info_.isSimulator()); });
      return false;
    }
  }
  storage_.setKey(key);
  return true;
}

void CompositionRoot::chooseStartLanguage() {
  const StorageRead read = loadStartFile(storage_, kLanguageFile);
  std::optional<std::string> stored;
  if (read.loaded() && read.value.is_string()) stored = read.value.get<std::string>();
  const std::string code = i18n::startupLanguage(info_.i18n.supported, stored, deviceLanguage());
  i18n::useLanguage(i18n::texts(), code, spec_.get("lang." + code));
  language_ = code;
  const StorageResult saved = storage_.save(kLanguageFile, code, {.backup = true});
  if (!saved) platform::print("WARN", "storage", "the language was not stored:", saved.error());
}

void CompositionRoot::reportFailedSave() {
  const StorageRead read = loadStartFile(storage_, kSaveStateFailedFile);
  if (!read.loaded() || read.value.is_null()) return;
  platform::print("WARN", "last save state had problem");
  const StorageResult removed = storage_.clear(kSaveStateFailedFile);
  if (!removed) platform::print("ERROR", "storage", removed.error());
  ui_.alert(L("Error: could not restore last state correctly"));
}

const std::string& CompositionRoot::deviceLanguage() {
  return device_.platform().facts().language;
}

void CompositionRoot::onSystem(const platform::SystemEvent& event) {
  if (!event.url.empty()) onLink(event.url);
  platform::print("INFO", "system event", event.type);
  const std::string& type = event.type;
  if (type == "applicationStart") {
    startApplication();
  } else if (type == "reboot") {
    reboot();
  } else if (!session_) {
    return;
  } else if (type == "applicationSave") {
    saveState();
  } else if (type == "applicationSuspend" || type == "applicationExit") {
    session_->game().onPause();
    saveState();
    gc_.full();
  } else if (type == "pause") {
    session_->game().onPause();
  } else if (type == "unpause" || type == "applicationResume") {
    if (type == "applicationResume" && info_.isIOS()) device_.shell().setBadge(0);
    gc_.full();
    session_->game().onUnpause(type);
  }
}

// What the game's setup starts of the device services, with the build's keys; each init works
// once, so a reboot finds them running with their state (the analytics queue and user id, the
// no-ads flag).
void CompositionRoot::startDeviceServices(const Game& game) {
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
             .noAds = info_.devOn("devNoAds") || game.isNoAds(),
             .listener = dorvex::gameAdListener(ads_, analytics_)});
}

void CompositionRoot::startApplication() {
  if (session_) {
    platform::print("WARN", "root", "applicationStart with a game running: nothing changed");
    return;
  }
  ++starts_;
  if (devBattleName_ && !makeDevBattle()) return;
  bool unreadable = false;
  if (!devBattle_) startState_ = loadSaveState(storage_, &unreadable);
  if (unreadable) ui_.alert(std::string(kTroubleLoading));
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
               .devClockNow = [this] { return devClockOptions(devRecord_.info(), settings_); },
               .geo = {.location = &device_.location(),
                       .mapViews = &device_.mapViews(),
                       .urls = &device_.urls(),
                       .simulator = info_.dev(),
                       .devPosition = devPositionOf(info_),
                       .maps = mapsOf(settings_),
                       .ios = info_.isIOS(),
                       .devWeather = devWeatherOf(info_),
                       .devWeatherNow = [this] { return devWeatherOf(devRecord_.info()); }},
               .agents = {.skills = skillRegistry(),
                          .devTeam = devTeamOptions(info_),
                          .devTeamNow = [this] { return devTeamOptions(devRecord_.info()); }},
               .missions = missionUsesOf(info_),
               .achievements = gameNetwork_.achievementUses(),
               .social = {.social = &social_, .info = &info_, .hosts = linkHostsOf(settings_)},
               .store = {.store = &store_}},
      ScreenServices{.ui = ui_,
                     .effects = effects_,
                     .assets = assets_,
                     .random = streams_.cosmetic,
                     .keyboardFocus = keyboardFocus_,
                     .urls = device_.urls(),
                     .client = client_,
                     .debugMenu = debugMenu(),
                     .accelerometer = accelerometer(),
                     .simulator = info_.isSimulator(),
                     .versionText = info_.versionText(),
                     .initStore =
                         [this] {
                           if (session_) session_->game().initStore();
                         },
                     .developerBuild = info_.dev(),
                     .particles = &particles_,
                     .devBattle = devBattleOf(info_, settings_),
                     .devBattleNow = [this] { return devBattleOf(devRecord_.info(), settings_); },
                     .devLoginBonus = info_.devOn("devLoginBonus"),
                     .missionStandIns = devBattle_ ? devBattle_->standIns() : scenes::MissionStandIns{},
                     .kit = &text_,
                     .collector = {.stop = [this] { gc_.stop(); }, .full = [this] { gc_.full(); }},
                     .home = {.showItems = info_.showItems,
                              .devMenu = info_.devOn("devMenu"),
                              .skipAchievement = info_.devOn("skipAchievement"),
                              .devRadar = info_.devOn("devRadar"),
                              .devTextCheck = info_.devOn("devTextCheck")},
                     .quoteKeys = [this] { return shippedQuoteKeys(folders_); },
                     .languages = info_.i18n.supported,
                     .socialPages = {.game = info_.social.fbPageId,
                                     .maker = info_.social.fbPageDorvexId},
                     .storage = &storage_,
                     .abTest = &abTest_,
                     .vungle = {.network = &adNetwork_,
                                .appId = settings_.has(setting::kVungleTestAppId)
                                             ? settings_.secret(setting::kVungleTestAppId)
                                             : Secret()},
                     .qrScanner = &device_.qrScanner(),
                     .camera = &device_.camera(),
                     .compass = &device_.compass(),
                     .folders = &folders_},
      *scenes_);
  root().setGame(&session_->game());
  if (devBattle_) return startDevBattle();
  beginDownload();
}

// Made once: the specs are the code's own. Without a hero attack's row the battle cannot play
// either; the templates then read the "skills" table alone.
const SkillRegistry* CompositionRoot::skillRegistry() {
  if (skills_) return skills_.get();
  try {
    skills_ = std::make_unique<battle::skills::Skills>(
        battle::skills::Skills::shippedFamilies({.presenter = skillPresenter_}),
        [this](int skillId) {
          try {
            return spec_.get("skills", platform::Json(std::to_string(skillId))).is_object();
          } catch (const SpecError&) {
            return false;
          }
        });
  } catch (const battle::skills::MissingHeroAttackSpec& missing) {
    platform::print("WARN", "skills", missing.what());
  }
  return skills_.get();
}

// A "drvo" link becomes a "url" task once the game has its task queue (it is set up); until
// then it is tried again every 100 ms. Links of other schemes, and ones that do not read, are
// dropped.
void CompositionRoot::onLink(const std::string& url) {
  const auto parsed = platform::parseUrl(url);
  const auto* link = std::get_if<platform::Url>(&parsed);
  if (!link || !link->scheme.starts_with(kLinkScheme)) {
    platform::print("INFO", "urlData", "not a link of the game's");
    return;
  }
  platform::print("INFO", "urlData", link->scheme, link->host, link->path);
  if (!session_) {
    platform::print("ERROR", "got url without game, this should never happen");
    return;
  }
  queueLink(link->host, link->path.empty() ? std::string() : link->path.substr(1));
}

void CompositionRoot::queueLink(std::string api, std::string data) {
  runtime_.timers().start(
      kLinkDelayMs,
      [this, api = std::move(api), data = std::move(data)](const platform::TimerEvent&) {
        if (!session_) return;
        if (!setUp_) {
          queueLink(api, data);
          return;
        }
        session_->game().addTask({{"type", "url"}, {"data", {{"api", api}, {"data", data}}}});
      },
      1, run_->watch());
}

// The first start only: the launch link is handled as every link is, the launching
// notification as a push message that arrives later.
void CompositionRoot::useLaunchArguments() {
  if (!launch_) return;
  const platform::device::LaunchArguments launch = std::move(*launch_);
  launch_.reset();
  if (launch.empty()) return;
  platform::print("SYSTEM", "launch args", launch.url.value_or(""),
                  launch.notification ? "notification" : "");
  if (launch.url) root().dispatchSystem("applicationOpen", *launch.url);
  if (launch.notification && session_) {
    session_->game().addTask(
        {{"type", "notification"}, {"data", dorvex::notificationRecord(*launch.notification)}});
  }
}

// Developer builds only: the developer tools learn the player's id.
std::function<void(std::int64_t)> CompositionRoot::devPlayerIdHook() {
  if (!info_.dev()) return {};
  return [this](std::int64_t id) { devTools_.setPlayerId(id); };
}

// Nothing of the game answers from here on: Root forgets it, and neither the key traps nor the
// push and store services hold anything of it.
void CompositionRoot::endSession() {
  setUp_ = false;
  download_.reset();
  progress_.reset();
  startState_ = platform::Json::object();
  root().setGame(nullptr);
  push_.init({});
  store_.release();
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
    showStartFailure();
    return;
  }
  root().dispatchSystem("applicationStart");
}

}  // namespace vostrel::app
