// The test application's program: a 320 x 480 window at 30 frames a second with its one
// screen, the game-server client set up from the game's own settings (so a developer build
// talks to the local server), and its line-format storage in the documents folder.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "core/config.hpp"
#include "core/info.hpp"
#include "core/random.hpp"
#include "core/settings.hpp"
#include "core/storage.hpp"
#include "platform/app_main.hpp"
#include "platform/app_options.hpp"
#include "platform/device/alerts.hpp"
#include "platform/device/env_vars.hpp"
#include "platform/device/platform_info.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/net/curl_transport.hpp"
#include "platform/net/http.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "services/server_client/client.hpp"
#include "services/server_client/synctime.hpp"
#include "services/server_client/testapp/line_storage.hpp"
#include "services/server_client/testapp/test_app.hpp"
#include "services/server_client/testapp/test_app_screen.hpp"

namespace {

constexpr int kContentWidth = 320;
constexpr int kContentHeight = 480;
constexpr double kFramesPerSecond = 30;
// How long a request held back by server maintenance waits before it is sent again.
constexpr double kMaintenanceResendMs = 5000;
constexpr double kBackgroundGrey = 0.8;
// The storage's two words: the application's and the key's.
constexpr const char* kStorageWord = "pelkoraApp";
constexpr const char* kStorageKeyWord = "pelkoraTests";

// The environment variable wins over the folder compiled in as VOSTREL_DATA_DIR. A variable that
// is set but empty still counts as set and gives an empty path.
std::filesystem::path resourceDir() {
  if (const char* dir = std::getenv("VOSTREL_RESOURCES")) return dir;
  return VOSTREL_DATA_DIR;
}

// Builds everything as locals that refer to one another, so the order of declaration matters: each
// object comes after those it uses and is destroyed before them.
int run(const platform::AppOptions& app) {
  using namespace vostrel;
  platform::RuntimeOptions runtimeOptions;
  runtimeOptions.contentWidth = kContentWidth;
  runtimeOptions.contentHeight = kContentHeight;
  runtimeOptions.framesPerSecond = kFramesPerSecond;
  runtimeOptions.title = "pelkora test";
  runtimeOptions.scale = app.effectiveScale();
  runtimeOptions.window = !app.headless;
  // A headless run has no window and takes the stepped clock in place of the normal one.
  runtimeOptions.steppedClock = app.headless;
  runtimeOptions.background = {kBackgroundGrey, kBackgroundGrey, kBackgroundGrey, 1};
  platform::Runtime runtime(runtimeOptions);
  const platform::Folders folders =
      app.dataRoot ? platform::Folders::underRoot(*app.dataRoot, resourceDir())
                   : platform::Folders::forUser("vostrel-testapp", resourceDir());

  const Settings settings = Settings::load(
      defaultSettingsSources(resourceDir(), !kReleaseBuild, platform::device::processEnvironment()));
  const platform::device::DesktopPlatformInfo platformInfo(folders);
  const BuildInfo info = makeInfo(kReleaseBuild, InfoSources(platformInfo, settings));

  platform::Http http(platform::makeCurlTransport());
  // The callback holds http by reference, so it must not be called once run has returned.
  runtime.services.add([&http](double now) { http.update(now); });
  // The clock is fed whole seconds of system time.
  pelkora::SyncClock clock(
      [] { return static_cast<std::int64_t>(std::time(nullptr)); });
  Random ids(seedFromTime(std::time(nullptr)));
  pelkora::Client client(pelkora::ClientContext{.http = http,
                                                .timers = runtime.timers(),
                                                .events = runtime.events(),
                                                .clock = clock,
                                                .random = ids,
                                                .deviceId = platformInfo.facts().deviceId});

  pelkora::LineStorage storage(folders, storageKeysFrom(settings).integrityKey.reveal());
  // Both words are set before testApp receives the storage, and so before the player's id and uuid
  // are read from it below.
  storage.init(kStorageWord);
  storage.setKey(kStorageKeyWord);

  platform::KeyboardFocus keyboard(runtime);
  platform::device::DesktopAlerts alerts(runtime);
  // The screen asks this callback for the local time; localtime_r fills our own struct instead of
  // the C library's shared one.
  pelkora::TestAppScreen screen(runtime, keyboard, [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
  });
  screen.showConsole();
  // The alert and log callbacks refer to screen and alerts, which therefore have to exist first.
  // The screen needs testApp in turn, and gets it through attach further down.
  pelkora::TestApp testApp({.client = client,
                            .storage = storage,
                            .alert = [&](const std::string& title, const std::string& text) {
                              screen.alert(alerts, title, text);
                              screen.refresh();
                            },
                            .log = [&](const std::string& tag, const std::string& line) {
                              screen.log(tag, line);
                            }});
  pelkora::ClientOptions options;
  options.host = info.api.host;
  options.port = info.api.port;
  options.ssl = info.api.ssl;
  options.password = info.api.apiKey;
  options.reloginTime = info.api.reloginTime;
  // The id and uuid come from testApp, so the client can only be initialised after testApp is
  // built, although testApp already holds a reference to it.
  options.id = testApp.playerId();
  options.uuid = testApp.uuid();
  // The os entry knows two values: any platform name other than "Android" is sent as "iOS", a
  // desktop's included. The platformName entry carries the real name.
  options.meta = platform::Json{{"version", info.versionText()},
                                {"client", info.clientId},
                                {"appId", info.appId},
                                {"platformName", info.platformName},
                                {"arch", info.arch},
                                {"model", info.model},
                                {"os", info.platformName == "Android" ? "Android" : "iOS"},
                                {"osVersion", info.osVersion},
                                {"engineVersion", info.engineVersion}};
  // The options are moved from here and must not be read afterwards.
  client.init(std::move(options));
  // During maintenance the request is not repeated at once but from a timer, 5000 ms later. The
  // timer's callback copies resend, since the handler's own parameter is gone by the time it
  // fires.
  client.setMaintenanceHandler([&](pelkora::Client::Resend resend) {
    screen.log("WARN", "Sorry we are updating our servers, should be done in a moment");
    runtime.timers().start(kMaintenanceResendMs, [resend](const platform::TimerEvent&) { resend(); });
  });
  // Only logs the change; the resend callback it is offered goes unused.
  client.setNewClientVersionHandler(
      [&](pelkora::Client::Resend) { screen.log("INFO", "Client has been updated"); });
  // Closes the circle between screen and testApp, and comes before the loop starts so that the
  // screen has its application from the first frame.
  screen.attach(testApp);

  // The callbacks above capture run's locals by reference, which holds because those locals live
  // until the loop has returned its exit code.
  return platform::runLoop(runtime, app);
}

}  // namespace

// The shared helper handles the command line and hands the resulting options to run.
int main(int argc, char** argv) {
  return platform::runWithAppOptions(argc, argv, "vostrel_testapp", run);
}
