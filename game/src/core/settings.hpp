#pragma once
// Deployment settings: the hosts, store, social and ad ids of the build info, and the service
// keys, which are secrets. None of them is written in the code. They come from JSON files of
// flat "name": "text" pairs and from the environment, which wins over every file:
//   1. data/config/dev-settings.json, in developer builds only: the developer defaults;
//   2. data/config/settings.json, when a deployment installs one;
//   3. the file named by VOSTREL_SETTINGS_FILE, when set;
//   4. per setting, the variable settingEnvName(name): "api.apiKey" is VOSTREL_API_API_KEY.
// A secret's value is never logged, shown or dumped: logs name files and settings only.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device/env_vars.hpp"

namespace vostrel {

// A value that must not reach a log line, a screen or a dump. It has no stream operator and
// no conversion; the code that hands it to its service calls reveal().
class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string value) : value_(std::move(value)) {}
  const std::string& reveal() const { return value_; }
  bool empty() const { return value_.empty(); }
  friend bool operator==(const Secret&, const Secret&) = default;

 private:
  std::string value_;
};

// The names of the settings the build info reads.
namespace setting {
inline constexpr std::string_view kGameHost = "api.host";
inline constexpr std::string_view kApiKey = "api.apiKey";  // secret
inline constexpr std::string_view kCdnHost = "api.assets.cdnHost";  // release builds' assets
inline constexpr std::string_view kIOSAppId = "store.iOSAppId";
inline constexpr std::string_view kFbAppId = "social.fbAppId";
inline constexpr std::string_view kFbPageId = "social.fbPageId";
inline constexpr std::string_view kFbPageDorvexId = "social.fbPageDorvexId";
inline constexpr std::string_view kTwitterId = "social.twitterId";
// The analytics keys of simulator builds and of device builds; all four are secrets.
inline constexpr std::string_view kSimulatorAnalyticsKey =
    "services.analytics.simulator.gameAnalyticsKey";
inline constexpr std::string_view kSimulatorAnalyticsSecret =
    "services.analytics.simulator.gameAnalyticsSecret";
inline constexpr std::string_view kDeviceAnalyticsKey =
    "services.analytics.device.gameAnalyticsKey";
inline constexpr std::string_view kDeviceAnalyticsSecret =
    "services.analytics.device.gameAnalyticsSecret";
inline constexpr std::string_view kDorvexAnalyticsKey =
    "services.analytics.dorvexAnalyticsKey";  // secret
inline constexpr std::string_view kPushwooshId = "services.notifications.pushwooshId";
inline constexpr std::string_view kPushwooshHost = "services.notifications.pushwooshHost";
inline constexpr std::string_view kAdmobIOS = "services.ads.admob.iOS";
inline constexpr std::string_view kAdmobAndroid = "services.ads.admob.Android";
inline constexpr std::string_view kVungleIOS = "services.ads.vungle.iOS";
inline constexpr std::string_view kVungleAndroid = "services.ads.vungle.Android";
// The video-ad test window's own app id of that network (24 hexadecimal digits); unset, the
// window initialises nothing.
inline constexpr std::string_view kVungleTestAppId = "services.ads.vungleTestAppId";
// "true": every rewarded video fails to start (for tests of the failure path).
inline constexpr std::string_view kAdsFailVideos = "services.ads.failVideos";
inline constexpr std::string_view kMultiplayHost = "services.multiplay.url";
inline constexpr std::string_view kMultiplayKey = "services.multiplay.key";  // secret
inline constexpr std::string_view kPushSenderId = "notification.google.projectNumber";
inline constexpr std::string_view kDevMail = "devMail";
// Developer builds only: whole addresses that take the place of the maker's analytics upload and
// of the push-device registration copy (both https on the game host otherwise), so that a local
// server can receive them. Release builds never read them: the upload carries a service key,
// which is also why the analytics address must be https, or plain http on this machine.
inline constexpr std::string_view kDevAnalyticsUrl = "dev.analyticsUrl";
inline constexpr std::string_view kDevRegisterDeviceUrl = "dev.registerDeviceUrl";
// Developer builds only: "true" hands every hero's turn to the heroes' own AI; absent or
// anything else, each waits on the player's taps.
inline constexpr std::string_view kDevHeroAi = "dev.heroAi";
}  // namespace setting

// A settings file is a regular file of at most this size (the developer defaults are about
// 1.5 KB); anything else is reported by name and skipped.
inline constexpr std::size_t kSettingsFileMaxBytes = 64 * 1024;

// "api.apiKey" -> "VOSTREL_API_API_KEY": dots and camel-case humps become "_", upper case.
std::string settingEnvName(std::string_view name);

// The environment is always handed in (the start-up gives processEnvironment(), tests a fixed
// one), so no reader sees the process's variables unasked.
struct SettingsSources {
  std::vector<std::filesystem::path> files;  // in order, later ones win; missing ones skipped
  platform::device::EnvLookup env;           // none: the files alone
};

// The files of the list above for this build.
SettingsSources defaultSettingsSources(const std::filesystem::path& resourceDir,
                                       bool developerBuild, platform::device::EnvLookup env);

class Settings {
 public:
  // Reads the files now; the environment is asked at each read.
  static Settings load(const SettingsSources& sources);

  bool has(std::string_view name) const;
  // The setting's text; empty, with a WARN naming it, when it is set nowhere.
  std::string text(std::string_view name) const;
  Secret secret(std::string_view name) const { return Secret(text(name)); }

 private:
  std::map<std::string, std::string, std::less<>> fileValues_;
  platform::device::EnvLookup env_;
};

}  // namespace vostrel
