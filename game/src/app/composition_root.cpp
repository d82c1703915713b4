// What the process keeps: each object made in one place, in the order of the members.
#include "app/composition_root.hpp"

#include <charconv>
#include <chrono>
#include <thread>
#include <optional>
#include <stdexcept>
#include <variant>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/idle_scene.hpp"
#include "core/config.hpp"
#include "core/i18n.hpp"
#include "core/patches_easing.hpp"
#include "core/random.hpp"
#include "core/root.hpp"
#include "text/modifiers.hpp"
#include "platform/device/device_settings.hpp"
#include "platform/log.hpp"
#include "platform/net/curl_transport.hpp"
#include "ui/web_allow_list.hpp"

namespace vostrel::app {
namespace {

constexpr std::string_view kDeviceEnvPrefix = "VOSTREL_";
// The particles draw a sequence of their own, apart from the process's tables.
constexpr std::uint32_t kParticlesSalt = 0xc2b2ae35u;

platform::device::DeviceSettings deviceSettings(const RootEnvironment& env) {
  platform::device::DeviceSettings settings;
  settings.developerBuild = !kReleaseBuild;
  settings.urlMode =
      env.headless ? platform::device::UrlOpenMode::Record : platform::device::UrlOpenMode::Open;
  std::vector<std::string> warnings;
  settings = platform::device::withEnvironment(std::move(settings), env.env, kDeviceEnvPrefix,
                                               &warnings);
  for (const std::string& warning : warnings) platform::print("WARN", "device", warning);
  return settings;
}

Settings loadSettings(const RootEnvironment& env) {
  return Settings::load(defaultSettingsSources(env.folders.base(platform::Folder::Resource),
                                               !kReleaseBuild, env.env));
}

BuildInfo buildInfo(const platform::device::PlatformInfo& platform, const Settings& settings,
                    const platform::Runtime& runtime) {
  const platform::Bounds screen = runtime.screenBounds();
  const ContentArea visible{screen.width(), screen.height()};
  BuildInfo info =
      makeInfo(kReleaseBuild, InfoSources(platform, settings, [visible] { return visible; }));
  // A developer sets switches for a run through the settings (VOSTREL_DEV_MISSION=beta.125).
  if (info.dev()) info.switches = info.switches.withSettings(settings);
  return info;
}

// A setting's value as a number of type T; nothing when it is unset, or not a number (WARN).
template <class T>
std::optional<T> numberSetting(const Settings& settings, std::string_view name) {
  if (!settings.has(name)) return std::nullopt;
  const std::string text = settings.text(name);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc{} && end == text.data() + text.size()) return value;
  platform::print("WARN", "settings", "the setting is not a number:", name);
  return std::nullopt;
}

// The setting's number when it reads as one; else the clock's seed, once, here.
std::uint32_t streamSeed(const Settings& settings, const pelkora::UnixSecondsSource& seconds) {
  return numberSetting<std::uint32_t>(settings, kRandomSeedSetting)
      .value_or(seedFromTime(seconds()));
}

std::unique_ptr<platform::HttpTransport> transportOf(RootEnvironment& env) {
  return env.transport ? std::move(env.transport) : platform::makeCurlTransport();
}

platform::AudioOptions audioOptions(bool headless) {
  return {.backend = headless ? platform::AudioBackend::Null : platform::AudioBackend::SdlMixer};
}

std::tm localTime(std::int64_t unixSeconds) {
  const auto seconds = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

// The setting that makes every rewarded video fail to start ("true").
dorvex::DesktopSocialProfile desktopSocialProfile(const Settings& settings) {
  dorvex::DesktopSocialProfile profile;
  if (settings.has(kDesktopSocialIdSetting)) profile.id = settings.text(kDesktopSocialIdSetting);
  if (settings.has(kDesktopSocialNameSetting)) {
    profile.firstName = settings.text(kDesktopSocialNameSetting);
  }
  return profile;
}

bool videosFail(const Settings& settings) {
  return settings.has(setting::kAdsFailVideos) && settings.text(setting::kAdsFailVideos) == "true";
}

assets::AssetOptions assetOptions(const BuildInfo& info, const platform::Runtime& runtime) {
  return {.preferPackaged = assets::localAssetSwitch(info.switches),
          .placeholderScale = runtime.options().scale,
          .packageRoots = {fx_sheets::generatedFxRoot()}};
}

ui::WebPageSetup webPages(platform::device::DesktopDevice& device, const BuildInfo& info,
                          const Settings& settings) {
  return ui::WebPageSetup{device.webViews(), device.urls(),
                          ui::WebAllowList(ui::webSiteOf(info.api, settings)), info.isAndroid()};
}

// A storage key setting the storage cannot use leaves the game nothing to save into: the root
// is not built (the message names the setting, never its value).
Storage openStorage(const platform::Folders& folders, const Settings& settings) {
  auto opened = Storage::open(folders, storageKeysFrom(settings));
  if (auto* error = std::get_if<StorageKeyError>(&opened)) throw std::runtime_error(error->message);
  return std::move(std::get<Storage>(opened));
}

// A developer's fixed time and clock offset: the settings "dev.time" (ms) and
// "dev.timeOffset" (seconds), else the build info's switches; nothing outside developer builds.
std::optional<double> devNumber(const BuildInfo& info, const Settings& settings,
                                std::string_view setting, std::string_view devSwitch) {
  if (!info.dev()) return std::nullopt;
  if (const auto value = numberSetting<double>(settings, setting)) return value;
  const platform::Json& fromSwitch = info.switches[devSwitch];
  if (fromSwitch.is_number()) return fromSwitch.get<double>();
  return std::nullopt;
}

}  // namespace

DevClockOptions devClockOptions(const BuildInfo& info, const Settings& settings) {
  DevClockOptions options;
  if (const auto time = devNumber(info, settings, kDevTimeSetting, "devTime")) {
    options.devTimeMs = static_cast<std::int64_t>(*time);
  }
  options.devTimeOffsetSeconds = devNumber(info, settings, kDevTimeOffsetSetting, "devTimeOffset");
  return options;
}

namespace {

// A fake game-network id is a text (a number is written in decimal); a switch that is on
// without one sends none.
platform::Json fakeNetworkId(const BuildInfo& info, std::string_view name) {
  if (!info.devOn(name)) return {};
  const platform::Json& value = info.switches[name];
  if (value.is_string() && !value.get_ref<const std::string&>().empty()) return value;
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  return {};
}

}  // namespace

DevServerSwitches devServerSwitches(const BuildInfo& info) {
  return {.fakeGameCenterId = fakeNetworkId(info, "devFakeGameCenterAccount"),
          .fakeGooglePlayId = fakeNetworkId(info, "devFakeGooglePlayAccount"),
          .localRewards = info.devOn("devLocalRewards")};
}

CompositionRoot::CompositionRoot(RootEnvironment environment)
    : runtime_(environment.runtime),
      folders_(environment.folders),
      headless_(environment.headless),
      device_(runtime_, folders_, deviceSettings(environment), environment.env),
      settings_(loadSettings(environment)),
      info_(buildInfo(device_.platform(), settings_, runtime_)),
      streams_(streamSeed(settings_, environment.deviceSeconds)),
      storage_(openStorage(folders_, settings_)),
      spec_(folders_, SpecMasterOptions{.devLocalData = info_.devOn("devLocalData")}),
      tables_(spec_),
      clock_(environment.deviceSeconds),
      http_(transportOf(environment)),
      client_(pelkora::ClientContext{.http = http_,
                                     .timers = runtime_.timers(),
                                     .events = runtime_.events(),
                                     .clock = clock_,
                                     .random = streams_.cosmetic,
                                     .deviceId = device_.platform().facts().deviceId,
                                     .urls = &device_.urls()}),
      audioDevice_(audioOptions(headless_)),
      audio_(audioDevice_, folders_, runtime_.timers(),
             {.silent = info_.devOn("devNoMusic"),
              .packageRoots = {dorvex::generatedSoundRoot()},
              .alert = [this](const std::string& message) { ui_.alert(ui::Message(message)); }}),
      analyticsSink_(folders_),
      analytics_(dorvex::AnalyticsUses{.http = http_,
                                       .timers = runtime_.timers(),
                                       .events = runtime_.events(),
                                       .sink = analyticsSink_,
                                       .unixSeconds = [this] { return clock_.deviceSeconds(); },
                                       .sessionSeed = seedFromTime(clock_.deviceSeconds())}),
      adNetwork_(runtime_, {.failVideos = videosFail(settings_)}),
      ads_(adNetwork_, {.simulator = info_.dev(),
                        .iOS = info_.isIOS(),
                        .bannerY = runtime_.screenBounds().yMax}),
      storeBackend_({.folders = folders_,
                     .alerts = device_.alerts(),
                     .now = [this] { return clock_.getTime(); },
                     .signer = dorvex::proofSignerOf(settings_,
                                                     [this] { return clock_.getTime(); })}),
      // The desktop sells as the Apple store does; developer builds take the simulator's
      // fixed products and fake purchases.
      store_(storeBackend_, runtime_.timers(),
             {.kind = dorvex::StoreKind::Apple,
              .fakePurchases = info_.dev(),
              .simulator = info_.dev()}),
      push_(device_.notifications(), http_,
            {.appCode = info_.services.notifications.pushwooshId,
             .gameServerUrl = info_.services.notifications.dorvexUrl,
             .hwid = device_.platform().facts().deviceId,
             .language = device_.platform().facts().language,
             .android = info_.isAndroid()}),
      socialTicks_(runtime_.timers()),
      socialNetwork_(desktopSocialProfile(settings_), streams_.cosmetic, socialTicks_,
                     dorvex::proofSignerOf(settings_, [this] { return clock_.getTime(); })),
      social_({.network = socialNetwork_,
               .storage = storage_,
               .simulator = info_.dev(),
               .debugAlert = [this](const std::string& text) { ui_.alert(ui::Message(text)); }}),
      keys_(runtime_.events()),
      assets_(folders_, assetPictures_, assetOptions(info_, runtime_)),
      ui_(ui::Services{runtime_, assets_, device_.alerts(), streams_.cosmetic, audio_, keys_,
                       info_.dev()}),
      text_(runtime_, folders_, textures_),
      pictures_(assets_),
      effects_(runtime_, sheets_, pictures_, runtime_.screenBounds()),
      keyboardFocus_(runtime_),
      particles_(streams_.processTablesSeed() ^ kParticlesSalt),
      gameNetwork_({.folders = folders_,
                    .deviceId = device_.platform().facts().deviceId,
                    .settings = settings_,
                    .info = info_,
                    .ui = ui_,
                    .now = [this] { return clock_.getTime(); }}),
      scenes_(std::make_unique<platform::SceneManager>(runtime_)),
      safeScenes_(std::make_unique<SafeScenes>(*scenes_)),
      launch_(std::move(environment.launch)),
      answerDialogs_(environment.answerDialogs),
      httpWaitMs_(environment.headless ? environment.waitForHttpMs : 0),
      devBattleName_(std::move(environment.devBattle)),
      devOverlayAsk_(std::move(environment.devOverlay)) {
  // The process's curves and text modifiers outlive any one root: they take the seed and draw
  // on their own, so they move neither of the streams.
  registerGameEasings(streams_.processTablesSeed());
  typeloom::registerBuiltInModifiers(streams_.processTablesSeed());
  ui_.setWebPages(webPages(device_, info_, settings_));
  particles_.setScreenBounds(runtime_.screenBounds());
  scenes_->registerScene(std::string(kIdleScene), [] { return std::make_unique<IdleScene>(); });
  // Once per process, before the start-up logs: reboots keep the console and its lines.
  if (environment.devConsole && info_.dev() && info_.switches.on("logView")) {
    devTools_.init({.runtime = runtime_,
                    .localNow = [this] { return localTime(clock_.deviceSeconds()); },
                    .textureBytes =
                        [this] { return textures_.byteCount() + assetPictures_.keptBytes(); }},
                   info_);
  }

  runtime_.services.add(
      [this](double now) {
        http_.update(now);
        if (httpWaitMs_ > 0) waitForHttp(now);
        audioDevice_.update(now);
      },
      lifetime_.watch());
  runtime_.events().system.add([](const platform::SystemEvent& e) { root().system.emit(e); },
                               lifetime_.watch());
  root().setInit([this] { init(); });
}

// Headless runs: replies land at the same frame on any machine. A frame waits (in real time)
// until no exchange is in flight; one that outlasts the limit is waited for no more, until
// fewer are in flight than then.
void CompositionRoot::waitForHttp(double now) {
  using Clock = std::chrono::steady_clock;
  const std::size_t inFlight = http_.pendingCount();
  if (inFlight == 0) {
    gaveUpAt_ = 0;
    return;
  }
  if (gaveUpAt_ > 0 && inFlight >= gaveUpAt_) return;
  gaveUpAt_ = 0;
  const Clock::time_point limit =
      Clock::now() + std::chrono::milliseconds(static_cast<long>(httpWaitMs_));
  while (http_.pendingCount() > 0) {
    if (Clock::now() >= limit) {
      gaveUpAt_ = http_.pendingCount();
      platform::print("WARN", "headless", "an exchange is still in flight after the wait");
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_.update(now);
  }
}

CompositionRoot::~CompositionRoot() {
  if (handlingErrors_) platform::setUnhandledErrorHandler(std::move(previousErrorHandler_));
  lifetime_.end();
  rebooting_.reset();
  download_.reset();
  progress_.reset();
  splash_.reset();
  answerer_.reset();
  devOverlay_.reset();
  run_.reset();
  root().setInit({});
  // The screens go first, while the game they were given and everything they borrow live.
  endSession();
  scenes_.reset();
  session_.reset();
  safeScenes_.reset();
  if (!language_.empty()) i18n::texts().setLocaleData(nullptr, language_);
}

}  // namespace vostrel::app
