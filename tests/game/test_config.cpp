// The build info, the application configuration, the platform tests, settings and fonts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/config.hpp"
#include "core/fonts.hpp"
#include "core/info.hpp"
#include "platform/display/fonts.hpp"
#include "platform/log.hpp"
#include "core/settings.hpp"
#include "support/fixed_platform.hpp"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
using platform::device::PlatformFacts;
using platform::device::fixedEnvironment;
using platform::device::RunEnvironment;

using FakePlatform = testing::FixedPlatform;

// Fills the facts with one fixed architecture and OS version, so tests vary the name, model and
// environment alone. The default environment is Simulator, and a release record built from these
// facts therefore takes the simulator analytics key unless Device is passed.
PlatformFacts factsOf(std::string name, std::string model = "Linux desktop",
                      RunEnvironment environment = RunEnvironment::Simulator) {
  PlatformFacts facts;
  facts.platformName = std::move(name);
  facts.architecture = "x86_64";
  facts.model = std::move(model);
  facts.osVersion = "6.1.0";
  facts.environment = environment;
  return facts;
}

// Collects every log line while it lives.
class LogCapture {
 public:
  // Installs a sink that writes into this object and keeps the sink it replaced, which the
  // destructor puts back. The lambda holds this, so a capture must stay at one address while
  // installed, and nested captures must end in reverse order, as scopes make them do.
  LogCapture() {
    previous_ = platform::setLogSink([this](std::string_view tag, std::string_view message) {
      // Tag and message are joined by a tab, so expected texts with a tab after the tag, such as
      // "WARN\tsettings\t...", have to match this form.
      lines.push_back(std::string(tag) + "\t" + std::string(message));
    });
  }
  ~LogCapture() { platform::setLogSink(previous_); }
  // Looks for the text inside single lines; a text split over two log lines is not found. With
  // nothing captured it answers false, so a check that something is absent needs another check
  // that lines did arrive.
  bool mentions(std::string_view text) const {
    for (const auto& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;

 private:
  platform::LogSink previous_;
};

class TempDir {
 public:
  // The folder is named by the process id alone, so test processes running side by side stay
  // apart, while two of these in one process would share a folder and the first to go would empty
  // it for both. Keep one alive at a time.
  TempDir() : path_(fs::temp_directory_path() / ("vostrel-config-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  fs::path write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is returned. Writing the same name again replaces the file.
    std::ofstream(path_ / name) << text;
    return path_ / name;
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The developer defaults that ship, without the process environment.
Settings shippedDeveloperSettings() {
  return Settings::load(defaultSettingsSources(VOSTREL_DATA_DIR, true, fixedEnvironment({})));
}

TEST(PlatformTests, DesktopAndOtherPlatforms) {
  struct Case {
    const char* name;
    std::string model;
    bool release;
    std::string targetStore;
    const char* os;
    bool iOS, android, kindle, winPhone, win;
  } cases[] = {
      // The desktop is none of the five, whatever its store or model.
      {"linux", "Linux desktop", false, "", "Linux", false, false, false, false, false},
      {"linux", "kindle-like box", true, "amazon", "Linux", false, false, false, false, false},
      {"Android", "Pixel", false, "google", "Android", false, true, false, false, false},
      // A developer build decides Kindle by its store, a release build by the model.
      {"Android", "Kindle Fire", false, "google", "Android", false, true, false, false, false},
      {"Android", "Pixel", false, "amazon", "Kindle", false, true, true, false, false},
      {"Android", "KFTT Kindle", true, "google", "Kindle", false, true, true, false, false},
      {"WinPhone", "Lumia", true, "", "WinPhone", false, false, false, true, false},
      {"Win", "PC", true, "", "Win", false, false, false, false, true},
      {"iPhone OS", "iPhone", true, "", "iOS", true, false, false, false, false},
  };
  const Settings settings = shippedDeveloperSettings();
  for (const Case& c : cases) {
    const FakePlatform platform(factsOf(c.name, c.model));
    InfoSources sources(platform, settings);
    // The store is set on the sources before the record is made from them. The Kindle Fire row
    // with store "google" stays Android in a developer build, while the KFTT Kindle row with the
    // same store becomes Kindle in a release build.
    sources.targetAppStore = c.targetStore;
    const BuildInfo info = makeInfo(c.release, sources);
    EXPECT_EQ(info.platformName, c.name);
    EXPECT_EQ(info.os, c.os) << c.name << " " << c.model;
    EXPECT_EQ(info.isIOS(), c.iOS) << c.name;
    // Kindle is a kind of Android here: the Kindle rows expect both isAndroid and isKindle while
    // os reads "Kindle". Code that asks isAndroid first therefore takes Kindles too.
    EXPECT_EQ(info.isAndroid(), c.android) << c.name;
    EXPECT_EQ(info.isKindle(), c.kindle) << c.name << " " << c.model;
    EXPECT_EQ(info.isWinPhone(), c.winPhone) << c.name;
    EXPECT_EQ(info.isWin(), c.win) << c.name;
  }
}

TEST(PlatformTests, TheDesktopDeveloperBuildIsTheSimulator) {
  TempDir dir;
  const platform::Folders folders = platform::Folders::underRoot(dir.path(), VOSTREL_DATA_DIR);
  platform::device::DesktopPlatformOptions options;
  options.developerBuild = true;
  options.env = fixedEnvironment({{"LANG", "ja_JP.UTF-8"}});
  // This file is never written, so the platform has to manage without a machine id and the result
  // does not depend on the machine running the test.
  options.machineIdFile = dir.path() / "no-machine-id";
  const platform::device::DesktopPlatformInfo desktop(folders, options);
  const Settings settings = shippedDeveloperSettings();
  const BuildInfo info = developerInfo(InfoSources(desktop, settings));
  EXPECT_EQ(info.platformName, "linux");
  EXPECT_TRUE(info.isSimulator());
  EXPECT_FALSE(info.isIOS() || info.isAndroid() || info.isKindle() || info.isWinPhone() ||
               info.isWin());
  EXPECT_EQ(info.os, "Linux");

  // The first platform was built before this change and keeps its developer answer only in the
  // checks above; the second is built from the same folders and environment, with the flag alone
  // differing. The check then uses a release record as well.
  options.developerBuild = false;
  const platform::device::DesktopPlatformInfo packaged(folders, options);
  EXPECT_FALSE(releaseInfo(InfoSources(packaged, settings)).isSimulator());
}

// The shape decides, not the size: 480x320, 960x640 and 1440x960 all have the ratio 1.5 and are
// neither. 1136x640 (1.775) and 2400x1080 (about 2.22) are wide; 1024x768 (about 1.33) and the
// square are tall.
TEST(PlatformTests, WideAndTallScreens) {
  struct Case {
    double windowWidth, windowHeight;
    bool wide, tall;
  } cases[] = {
      {480, 320, false, false},  {960, 640, false, false}, {1440, 960, false, false},
      {1136, 640, true, false},  {2400, 1080, true, false}, {1024, 768, false, true},
      {480, 480, false, true},
  };
  const Settings settings = shippedDeveloperSettings();
  const FakePlatform platform(factsOf("linux"));
  for (const Case& c : cases) {
    // The area is handed over as a callable that refers to the current row, so the record is built
    // and read within the same round of the loop.
    const auto visible = [&] {
      return visibleContentArea(c.windowWidth, c.windowHeight, AppConfig{}.content);
    };
    const BuildInfo info = developerInfo(InfoSources(platform, settings, visible));
    EXPECT_EQ(info.isWide(), c.wide) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(info.isTall(), c.tall) << c.windowWidth << "x" << c.windowHeight;
  }
}

TEST(BuildRecords, DeveloperAndRelease) {
  const Settings settings = shippedDeveloperSettings();
  const FakePlatform platform(factsOf("linux"));
  const BuildInfo dev = developerInfo(InfoSources(platform, settings));
  const BuildInfo rel = releaseInfo(InfoSources(platform, settings));
  // The hosts are read from the same settings as the records, so the expected addresses follow the
  // shipped defaults when those change; schemes, ports and paths are what this test pins.
  const std::string host = settings.text(setting::kGameHost);
  const std::string cdn = settings.text(setting::kCdnHost);

  // The developer record talks plain HTTP to the developer ports; the release record uses TLS.
  EXPECT_EQ(dev.api.base(), "http://" + host + ":20020");
  EXPECT_EQ(rel.api.base(), "https://" + host + ":443");
  // Developer assets come from the game host under /assets/, while release assets come from the
  // CDN host with no such folder: a.png is /assets/a.png in one and /a.png in the other.
  EXPECT_EQ(dev.api.assets.url("a.png"), "http://" + host + ":20020/assets/a.png");
  EXPECT_EQ(rel.api.assets.url("a.png"), "https://" + cdn + ":443/a.png");
  // Unlike the API base, this developer address is https on port 20020, and its path lacks the
  // /api/ part that the release path has.
  EXPECT_EQ(dev.services.notifications.dorvexUrl,
            "https://" + host + ":20020/notifications/1.0/registerDevice");
  EXPECT_EQ(rel.services.notifications.dorvexUrl,
            "https://" + host + ":443/notifications/api/1.0/registerDevice");
  EXPECT_EQ(rel.services.analytics.dorvexAnalyticsUrl,
            "https://" + host + ":443/analytics/api/1.0/add");
  // The support address starts with the host and carries no scheme, unlike the other addresses
  // checked here.
  EXPECT_EQ(dev.urls.support, host + "/cs/client-failure?");
  EXPECT_FALSE(dev.services.notifications.pushwooshUrl);
  EXPECT_TRUE(rel.services.notifications.pushwooshUrl);
  EXPECT_TRUE(dev.targetAppStore);
  EXPECT_FALSE(rel.targetAppStore);
  EXPECT_EQ(dev.i18n.supported, std::vector<std::string>{"en"});
  EXPECT_EQ(rel.services.ads.iads.iOS.reveal(), "com.dorvex.v-ostrel");

  // 3.7 shows with one decimal in the analytics build name.
  EXPECT_EQ(dev.analyticsBuildName(), "D.3.7");
  EXPECT_EQ(rel.analyticsBuildName(), "P.3.7");
}

// The side uploads can be pointed at a local server in developer builds alone: the analytics
// upload carries a service key, so a release build never sends it where a variable says.
TEST(BuildRecords, OnlyTheDeveloperRecordTakesOtherSideAddresses) {
  // Both records are built from this one Settings, with the variables set, so any difference in
  // the addresses comes from the kind of record and not from what was loaded.
  const Settings settings = Settings::load(defaultSettingsSources(
      VOSTREL_DATA_DIR, true,
      fixedEnvironment({{"VOSTREL_DEV_ANALYTICS_URL", "http://127.0.0.1:20020/analytics/api/1.0/add"},
                        {"VOSTREL_DEV_REGISTER_DEVICE_URL",
                         "http://127.0.0.1:20020/notifications/1.0/registerDevice"}})));
  const FakePlatform platform(factsOf("linux"));
  const BuildInfo dev = developerInfo(InfoSources(platform, settings));
  const BuildInfo rel = releaseInfo(InfoSources(platform, settings));
  const std::string host = settings.text(setting::kGameHost);
  EXPECT_EQ(dev.services.analytics.dorvexAnalyticsUrl, "http://127.0.0.1:20020/analytics/api/1.0/add");
  EXPECT_EQ(dev.services.notifications.dorvexUrl,
            "http://127.0.0.1:20020/notifications/1.0/registerDevice");
  EXPECT_EQ(rel.services.analytics.dorvexAnalyticsUrl, "https://" + host + ":443/analytics/api/1.0/add");
  EXPECT_EQ(rel.services.notifications.dorvexUrl,
            "https://" + host + ":443/notifications/api/1.0/registerDevice");
}

TEST(BuildRecords, SwitchesOfEachRecord) {
  const Settings settings = shippedDeveloperSettings();
  const FakePlatform platform(factsOf("linux"));
  const BuildInfo dev = developerInfo(InfoSources(platform, settings));
  const BuildInfo rel = releaseInfo(InfoSources(platform, settings));

  EXPECT_TRUE(dev.dev());
  EXPECT_TRUE(dev.devOn("devViewStats"));
  EXPECT_FALSE(rel.dev());
  EXPECT_TRUE(rel.switches.on("skipNews"));
  // A developer record's missing switch is off; the release record raises for it.
  EXPECT_TRUE(dev.switches["devShed"].is_null());
  EXPECT_FALSE(dev.switches.on("devShed"));
  for (const char* name : {"devTime", "devTimeOffset", "devLoginBonus", "devShed"}) {
    EXPECT_THROW(rel.switches[name], std::out_of_range) << name;
  }
  // The debug menu makes a new developer record, and the record in force stays as it was; the
  // release record refuses.
  const DevSwitches changed = dev.switches.with("devWeather", 200);
  EXPECT_EQ(changed["devWeather"], 200);
  EXPECT_EQ(changed["devViewStats"], true);
  EXPECT_EQ(dev.switches["devWeather"], false);
  try {
    (void)rel.switches.with("devWeather", 200);
    ADD_FAILURE() << "the release switches took a write";
  } catch (const std::logic_error& e) {
    // The exact text matters because std::out_of_range, which a missing switch raises, is itself a
    // std::logic_error and would be caught here too. The message names the switch and the refused
    // value.
    EXPECT_STREQ(e.what(), "Attempt to modify read-only table (devWeather=200)");
  }
  // The release record's analytics keys follow where it runs.
  const FakePlatform device(factsOf("linux", "box", RunEnvironment::Device));
  EXPECT_EQ(releaseInfo(InfoSources(device, settings)).services.analytics.gameAnalyticsKey,
            settings.secret(setting::kDeviceAnalyticsKey));
  EXPECT_EQ(rel.services.analytics.gameAnalyticsKey,
            settings.secret(setting::kSimulatorAnalyticsKey));
}

// The upload carries the endpoint's key: a developer's own address is taken when it is https,
// or plain http on this machine; the release record always uses its own.
TEST(BuildRecords, TheDeveloperAnalyticsAddressTakesOnlySafeOverrides) {
  struct Case {
    const char* url;
    bool taken;
  };
  const Case cases[] = {
      {"http://localhost:20020/analytics/api/1.0/add", true},
      {"http://127.0.0.1:20020/analytics/api/1.0/add", true},
      {"http://[::1]:20020/analytics/api/1.0/add", true},
      {"https://analytics.example.com/analytics/api/1.0/add", true},
      {"http://analytics.example.com/analytics/api/1.0/add", false},
      {"http://127.0.0.1.example.com/analytics/api/1.0/add", false},
      {"http://localhost@example.com/analytics/api/1.0/add", false},
      {"ftp://localhost/analytics", false},
      {"localhost:20020", false},
  };
  const FakePlatform platform(factsOf("linux"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Installed anew for each row and before the settings load, so a warning from one address
    // cannot satisfy or spoil the check of the next.
    LogCapture log;
    // No files are listed, so the game host comes from the variable alone and the expected
    // addresses can be written out in full.
    const Settings settings = Settings::load(
        {{}, fixedEnvironment({{"VOSTREL_API_HOST", "game.test"},
                               {"VOSTREL_DEV_ANALYTICS_URL", c.url}})});
    const BuildInfo dev = developerInfo(InfoSources(platform, settings));
    const BuildInfo rel = releaseInfo(InfoSources(platform, settings));
    // A refused address falls back to the developer record's own one, on port 20020, and not to
    // the release address or to none.
    EXPECT_EQ(dev.services.analytics.dorvexAnalyticsUrl,
              c.taken ? c.url : "https://game.test:20020/analytics/api/1.0/add");
    // The warning must appear exactly when the address is refused: a silent fallback fails here,
    // and so does a warning about an address that was taken.
    EXPECT_EQ(log.mentions("the analytics address must be https"), !c.taken);
    EXPECT_EQ(rel.services.analytics.dorvexAnalyticsUrl,
              "https://game.test:443/analytics/api/1.0/add");
  }
}

TEST(Settings, EnvironmentOverFilesOverEarlierFiles) {
  TempDir dir;
  const fs::path first = dir.write("a.json", R"({"api.apiKey": "FILE-A", "api.host": "a.test"})");
  const fs::path second = dir.write("b.json", R"({"api.apiKey": "FILE-B"})");
  // Files are merged setting by setting, later over earlier: the second replaces api.apiKey with
  // FILE-B but leaves a.test from the first, since it does not name api.host. The missing file
  // between them does not end the reading.
  const Settings fromFiles =
      Settings::load({{first, dir.path() / "missing.json", second}, fixedEnvironment({})});
  EXPECT_EQ(fromFiles.secret(setting::kApiKey).reveal(), "FILE-B");
  EXPECT_EQ(fromFiles.text(setting::kGameHost), "a.test");

  // The variable wins over both files, so FROM-ENV replaces FILE-B, the value the files alone
  // would give.
  const Settings withEnv = Settings::load(
      {{first, second}, fixedEnvironment({{"VOSTREL_API_API_KEY", "FROM-ENV"}})});
  EXPECT_EQ(withEnv.secret(setting::kApiKey).reveal(), "FROM-ENV");

  const fs::path named = dir.write("c.json", R"({"api.host": "c.test"})");
  // The data folder passed is the temporary one, so the shipped defaults play no part, and c.test
  // can only come from the file the variable names.
  const auto sources = defaultSettingsSources(
      dir.path(), false, fixedEnvironment({{"VOSTREL_SETTINGS_FILE", named.string()}}));
  EXPECT_EQ(Settings::load(sources).text(setting::kGameHost), "c.test");
}

// The name is prefixed, dots become underscores, and words are split where a small letter meets a
// capital and before the last capital of a run that a small letter follows. So iOSAppId splits as
// i, OS, App, Id and gives I_OS_APP_ID, while a capital right after a dot adds no second
// underscore.
TEST(Settings, EnvironmentNames) {
  struct Case {
    const char* name;
    const char* env;
  } cases[] = {
      {"api.apiKey", "VOSTREL_API_API_KEY"},
      {"services.analytics.gameAnalyticsSecret",
       "VOSTREL_SERVICES_ANALYTICS_GAME_ANALYTICS_SECRET"},
      {"store.iOSAppId", "VOSTREL_STORE_I_OS_APP_ID"},
      {"services.ads.admob.Android", "VOSTREL_SERVICES_ADS_ADMOB_ANDROID"},
      {"devMail", "VOSTREL_DEV_MAIL"},
  };
  for (const Case& c : cases) EXPECT_EQ(settingEnvName(c.name), c.env);
}

TEST(Settings, SecretsNeverReachTheLog) {
  TempDir dir;
  const std::string fileSecret = "FILE-SECRET-1234";
  const std::string envSecret = "ENV-SECRET-5678";
  const fs::path good = dir.write("good.json", R"({"services.multiplay.key": ")" + fileSecret +
                                                   R"(", "api.apiKey": ")" + fileSecret + R"("})");
  // A line break inside the text: the decoder's own message would quote the secret.
  const fs::path broken = dir.write("broken.json", "{\"api.apiKey\": \"" + fileSecret + "\n\"}");
  // Must stand before the load, since both loading the files and building the records can write
  // log lines.
  LogCapture log;
  const Settings settings = Settings::load(
      {{good, broken},
       fixedEnvironment({{"VOSTREL_SERVICES_ANALYTICS_DORVEX_ANALYTICS_KEY", envSecret}})});
  const FakePlatform platform(factsOf("linux"));
  const BuildInfo dev = developerInfo(InfoSources(platform, settings));
  const BuildInfo rel = releaseInfo(InfoSources(platform, settings));
  // These two checks prove that both secrets were really loaded, and the two after them that log
  // lines were captured. Without them, the final checks for absence could pass on an empty log.
  EXPECT_EQ(dev.api.apiKey.reveal(), fileSecret);
  EXPECT_EQ(rel.services.analytics.dorvexAnalyticsKey.reveal(), envSecret);
  EXPECT_TRUE(log.mentions("broken.json does not decode at line"));
  EXPECT_TRUE(log.mentions("not set:\tapi.host"));
  EXPECT_FALSE(log.mentions(fileSecret));
  EXPECT_FALSE(log.mentions(envSecret));
}

// Files that are no settings file are named in the log and skipped, never read whole, waited
// on or let through: the other files still count.
TEST(Settings, OnlySmallRegularFilesAreRead) {
  TempDir dir;
  const fs::path good = dir.write("good.json", R"({"api.host": "good.test"})");
  const fs::path folder = dir.path() / "folder.json";
  fs::create_directories(folder);
  const fs::path fifo = dir.path() / "fifo.json";
  // Opening a FIFO for reading waits until something opens it for writing, and nothing does here,
  // so the kind of file has to be known before such an open. If it could not be made, the path
  // would merely be missing and the row would test nothing, hence the ASSERT.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Valid settings in all but size: the host alone fills the limit of 65536 bytes and the JSON
  // around it adds 16. Were it read, the host of x's would replace good.test.
  const fs::path large = dir.write(
      "large.json", R"({"api.host": ")" + std::string(kSettingsFileMaxBytes, 'x') + R"("})");
  // At 60000 bytes this passes the size limit, so the nesting limit has to stop it: 128 brackets
  // are allowed and the one at column 129 is refused.
  const fs::path deep = dir.write("deep.json", std::string(30000, '[') + std::string(30000, ']'));
  struct Case {
    fs::path file;
    std::string warning;
  } cases[] = {
      {folder, folder.string() + " is a directory"},
      {fifo, fifo.string() + " is not a regular file"},
      {"/dev/zero", "/dev/zero is not a regular file"},
      {large, large.string() + " is larger than 65536 bytes"},
      {deep,
       deep.string() + " does not decode at line 1, column 129: nested deeper than 128 levels"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // The good file comes first and the odd one last. Since later files win, an odd file whose
    // host was let through would show in the result.
    const Settings settings = Settings::load({{good, c.file}, fixedEnvironment({})});
    EXPECT_EQ(settings.text(setting::kGameHost), "good.test") << c.file;
    EXPECT_TRUE(log.mentions("WARN\tsettings\t" + c.warning))
        << c.file << ": " << (log.lines.empty() ? "" : log.lines.front());
  }
  LogCapture log;
  const Settings settings =
      Settings::load({{dir.path() / "missing.json", good}, fixedEnvironment({})});
  EXPECT_EQ(settings.text(setting::kGameHost), "good.test");
  EXPECT_FALSE(log.mentions("missing.json")) << "a missing file is skipped quietly";
}

// The developer defaults name every setting the records read, so developer runs start quiet.
TEST(Settings, DeveloperDefaultsAreComplete) {
  LogCapture log;
  const Settings settings = shippedDeveloperSettings();
  const FakePlatform platform(factsOf("linux"));
  // The records and the configuration are built only for the log lines their reading of settings
  // causes, so their results are dropped. The capture above was installed before the load for the
  // same reason.
  developerInfo(InfoSources(platform, settings));
  releaseInfo(InfoSources(platform, settings));
  makeAppConfig(settings);
  EXPECT_FALSE(log.mentions("not set:")) << (log.lines.empty() ? "" : log.lines.back());
  EXPECT_EQ(settings.secret(setting::kApiKey).reveal().size(), 36u);
}

TEST(AppConfiguration, ContentAreaRateAndNotifications) {
  const AppConfig config = makeAppConfig(shippedDeveloperSettings(), false);
  EXPECT_EQ(config.content.width, 480);
  EXPECT_EQ(config.content.height, 320);
  EXPECT_EQ(config.fps, 30);
  // Compared as a list, so the order of the types counts as well as their names.
  EXPECT_EQ(config.iosNotificationTypes, (std::vector<std::string>{"badge", "sound", "alert"}));
  EXPECT_EQ(config.googleProjectNumber.size(), 12u);
  EXPECT_FALSE(config.release);
}

TEST(Fonts, DebianFamiliesAndReadOnlyNames) {
  EXPECT_EQ(fonts().text, platform::Fonts::kTextFamily);
  EXPECT_EQ(fonts().calculator, platform::Fonts::kCalculatorFamily);
  // scrawl has no family of its own and shares the text family.
  EXPECT_EQ(fonts().scrawl, platform::Fonts::kTextFamily);
  EXPECT_EQ(fonts().japanese, platform::Fonts::kJapaneseFamily);
  // The family is spelled out here, where the checks above compare with constants, so renaming the
  // constant's value fails this line.
  EXPECT_EQ(fonts().byName("calculator"), "DSEG7 Classic");
  try {
    fonts().byName("title");
    ADD_FAILURE() << "an unknown font name was answered";
  } catch (const std::out_of_range& e) {
    // The message must name the font asked for. An unknown name raises and does not fall back to
    // the text family.
    EXPECT_STREQ(e.what(), "Non-existing property (title) on read-only table");
  }
}

}  // namespace
}  // namespace vostrel
