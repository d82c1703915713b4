#include "core/info.hpp"

#include "util/util_format.hpp"

namespace vostrel {
namespace {

std::string scheme(bool ssl) { return ssl ? "https" : "http"; }

std::string address(bool ssl, std::string_view host, std::string_view port) {
  return scheme(ssl) + "://" + std::string(host) + ":" + std::string(port);
}

// The fields both records share; `release` picks ports, schemes and hosts.
BuildInfo commonInfo(bool release, const InfoSources& in) {
  const Settings& s = in.settings;
  const platform::device::PlatformFacts& facts = in.platform.facts();
  const bool kindle = kindleDevice(release, in.platform, in.targetAppStore);
  BuildInfo info{
      .platformName = facts.platformName,
      .arch = facts.architecture,
      .model = facts.model,
      .os = {},
      .osVersion = facts.osVersion,
      .engineVersion = in.engineVersion,
      .targetAppStore = std::nullopt,
      .rendering = in.rendering,
      .tests = PlatformTests(in.platform, kindle, in.design, in.visibleArea),
      .appId = "v-ostrel",
      .clientId = "com.dorvex.v-ostrel",
      .version = 3.7,
      .api = {},
      .urls = {},
      .i18n = {{"en"}},
      .store = {},
      .social = {},
      .services = {},
      .showItems = true,
      .isF2P = false,
      .devMail = s.text(setting::kDevMail),
      .switches = release ? DevSwitches::release() : DevSwitches::developer(),
  };
  info.os = std::string(info.tests.os());

  const std::string host = s.text(setting::kGameHost);
  const std::string port = release ? "443" : "20020";
  info.api.ssl = release;
  info.api.host = host;
  info.api.port = port;
  info.api.apiKey = s.secret(setting::kApiKey);
  info.api.reloginTime = 36000;
  info.api.assets.ssl = release;
  info.api.assets.host = release ? s.text(setting::kCdnHost) : host;
  info.api.assets.port = port;
  info.api.assets.path = release ? "" : "/assets";

  info.urls = WebPages{host, host + "/cs/client-failure?", host + "/cs/maintenance?",
                       host + "/cs/update?"};
  info.store = StoreIds{s.text(setting::kIOSAppId), "com.dorvex.vostrel", {"google", "amazon"}};
  info.social = SocialIds{5,
                          s.text(setting::kFbAppId),
                          s.text(setting::kFbPageId),
                          s.text(setting::kFbPageDorvexId),
                          s.text(setting::kTwitterId),
                          "Vostrel"};

  // The release record keys analytics by where it runs at this moment; the developer record
  // always uses the simulator builds' keys.
  const bool deviceKeys = release && !in.platform.isSimulator();
  auto& analytics = info.services.analytics;
  analytics.gameAnalyticsKey = s.secret(deviceKeys ? setting::kDeviceAnalyticsKey
                                                   : setting::kSimulatorAnalyticsKey);
  analytics.gameAnalyticsSecret = s.secret(deviceKeys ? setting::kDeviceAnalyticsSecret
                                                      : setting::kSimulatorAnalyticsSecret);
  analytics.dorvexAnalyticsUrl = address(true, host, port) + "/analytics/api/1.0/add";
  analytics.dorvexAnalyticsKey = s.secret(setting::kDorvexAnalyticsKey);

  auto& notifications = info.services.notifications;
  notifications.pushwooshId = s.text(setting::kPushwooshId);
  notifications.dorvexUrl =
      address(true, host, port) +
      (release ? "/notifications/api/1.0/registerDevice" : "/notifications/1.0/registerDevice");
  if (!release && s.has(setting::kDevAnalyticsUrl)) {
    analytics.dorvexAnalyticsUrl = s.text(setting::kDevAnalyticsUrl);
  }
  if (!release && s.has(setting::kDevRegisterDeviceUrl)) {
    notifications.dorvexUrl = s.text(setting::kDevRegisterDeviceUrl);
  }
  if (release) {
    notifications.pushwooshUrl =
        "https://" + s.text(setting::kPushwooshHost) + "/json/1.3/registerDevice";
  }

  auto& ads = info.services.ads;
  ads.iads.iOS = info.clientId;
  ads.admob = PerOs{s.text(setting::kAdmobIOS), s.text(setting::kAdmobAndroid)};
  ads.vungle = PerOs{s.text(setting::kVungleIOS), s.text(setting::kVungleAndroid)};

  auto& multiplay = info.services.multiplay;
  multiplay.url = s.text(setting::kMultiplayHost);
  multiplay.port = "9999";
  multiplay.key = s.secret(setting::kMultiplayKey);
  return info;
}

}  // namespace

std::string AssetServer::url(std::string_view file) const {
  return address(ssl, host, port) + path + "/" + std::string(file);
}

std::string GameServer::base() const { return address(ssl, host, port); }

std::string BuildInfo::versionText() const { return util::numberText(version); }

std::string BuildInfo::analyticsBuildName() const {
  return (dev() ? "D." : "P.") + versionText();
}

BuildInfo developerInfo(const InfoSources& sources) {
  BuildInfo info = commonInfo(false, sources);
  info.targetAppStore = sources.targetAppStore;
  return info;
}

BuildInfo releaseInfo(const InfoSources& sources) { return commonInfo(true, sources); }

BuildInfo makeInfo(bool release, const InfoSources& sources) {
  return release ? releaseInfo(sources) : developerInfo(sources);
}

}  // namespace vostrel
