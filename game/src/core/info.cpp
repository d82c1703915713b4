/*
 * Assembles the build's record of platform facts, server addresses, keys and switches from the
 * settings and the platform. Both kinds of build pass through commonInfo, where the release flag
 * picks hosts, ports and keys; developerInfo then adds the target store. Defaults are written
 * first and developer overrides after them, so that order has to stay. The address methods at the
 * end join the stored parts on each call.
 */
#include "core/info.hpp"

#include <optional>
#include <string_view>

#include "platform/log.hpp"
#include "util/util_format.hpp"

namespace vostrel {
namespace {

std::string scheme(bool ssl) { return ssl ? "https" : "http"; }

// The port is always written out, even when it is the scheme's usual one.
std::string address(bool ssl, std::string_view host, std::string_view port) {
  return scheme(ssl) + "://" + std::string(host) + ":" + std::string(port);
}

// The host of an http(s) address, without the port; empty when it has none.
std::string_view hostOf(std::string_view url) {
  const std::size_t start = url.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = url.substr(start + 3);
  // Cuts at the first path, query or fragment mark; with none, the whole rest stays.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // A bracketed IPv6 host contains colons, so it must be taken before the cut at ':'.
  // "[::1]:20020" gives "[::1]"; without a closing bracket, npos + 1 wraps to 0 and the host comes
  // out empty.
  if (rest.starts_with("[")) return rest.substr(0, rest.find(']') + 1);
  return rest.substr(0, rest.find(':'));
}

// "localhost", "[::1]" or an address 127.x.y.z written as four numbers (so that a name such as
// 127.0.0.1.example.com is no loopback).
bool isLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (const char c : host) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots == 3 && !host.ends_with(".") && host.find("..") == std::string_view::npos;
}

// The analytics address a developer build names instead of the one made from the game host
// (play.sh points it at the local server). The upload carries the endpoint's key, so a
// plain-HTTP address is taken only on this machine; any other is refused with a WARN.
std::optional<std::string> devAnalyticsUrl(const Settings& s) {
  // An unset setting and a refused address both answer nothing, and the caller then keeps the
  // address it made from the game host.
  if (!s.has(setting::kDevAnalyticsUrl)) return std::nullopt;
  std::string url = s.text(setting::kDevAnalyticsUrl);
  const std::string_view host = hostOf(url);
  const bool tls = url.starts_with("https://");
  // The scheme is matched in lower case only, and an address without a host is refused under
  // either scheme.
  if (!host.empty() && (tls || (url.starts_with("http://") && isLoopbackHost(host)))) return url;
  platform::print("WARN", "settings",
                  "the analytics address must be https, or http on this machine:",
                  setting::kDevAnalyticsUrl);
  return std::nullopt;
}

// The fields both records share; `release` picks ports, schemes and hosts.
BuildInfo commonInfo(bool release, const InfoSources& in) {
  const Settings& s = in.settings;
  const platform::device::PlatformFacts& facts = in.platform.facts();
  // The store hint is used here for release builds too, although the release record itself leaves
  // targetAppStore empty.
  const bool kindle = kindleDevice(release, in.platform, in.targetAppStore);
  // Designated initializers must follow the order in which BuildInfo declares its fields. The
  // groups left as {} are filled in below.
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
  // Read back from the tests just built, so it can be set only once the record exists.
  info.os = std::string(info.tests.os());

  const std::string host = s.text(setting::kGameHost);
  const std::string port = release ? "443" : "20020";
  // Scheme and port belong together: release gets https on 443, developer plain http on 20020.
  // GameServer::base() joins them with the host.
  info.api.ssl = release;
  info.api.host = host;
  info.api.port = port;
  info.api.apiKey = s.secret(setting::kApiKey);
  info.api.reloginTime = 36000;
  info.api.assets.ssl = release;
  // Release assets come from their own host at its root, developer assets from the game host under
  // "/assets".
  info.api.assets.host = release ? s.text(setting::kCdnHost) : host;
  info.api.assets.port = port;
  info.api.assets.path = release ? "" : "/assets";

  // The host setting is joined as it stands, with no scheme added; a trailing "?" leaves room for
  // a query.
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
  // Key and secret are chosen by the same flag, so they always come from the same pair; a release
  // build on a simulator takes the simulator pair.
  analytics.gameAnalyticsKey = s.secret(deviceKeys ? setting::kDeviceAnalyticsKey
                                                   : setting::kSimulatorAnalyticsKey);
  analytics.gameAnalyticsSecret = s.secret(deviceKeys ? setting::kDeviceAnalyticsSecret
                                                      : setting::kSimulatorAnalyticsSecret);
  // This is https in both records, whatever api.ssl says, so a developer build uses https on port
  // 20020 here unless the override below replaces it.
  analytics.dorvexAnalyticsUrl = address(true, host, port) + "/analytics/api/1.0/add";
  analytics.dorvexAnalyticsKey = s.secret(setting::kDorvexAnalyticsKey);

  auto& notifications = info.services.notifications;
  notifications.pushwooshId = s.text(setting::kPushwooshId);
  notifications.dorvexUrl =
      address(true, host, port) +
      (release ? "/notifications/api/1.0/registerDevice" : "/notifications/1.0/registerDevice");
  if (!release) {
    // Has to run after the default is set, or the default would overwrite it.
    if (auto url = devAnalyticsUrl(s)) analytics.dorvexAnalyticsUrl = std::move(*url);
  }
  if (!release && s.has(setting::kDevRegisterDeviceUrl)) {
    notifications.dorvexUrl = s.text(setting::kDevRegisterDeviceUrl);
  }
  // Only the release record gets this address; in a developer record the field keeps its initial
  // value.
  if (release) {
    notifications.pushwooshUrl =
        "https://" + s.text(setting::kPushwooshHost) + "/json/1.3/registerDevice";
  }

  auto& ads = info.services.ads;
  // The iOS entry is the record's own client id, not a setting.
  ads.iads.iOS = Secret(info.clientId);
  ads.admob = PerOs{s.secret(setting::kAdmobIOS), s.secret(setting::kAdmobAndroid)};
  ads.vungle = PerOs{s.secret(setting::kVungleIOS), s.secret(setting::kVungleAndroid)};

  auto& multiplay = info.services.multiplay;
  multiplay.url = s.text(setting::kMultiplayHost);
  multiplay.port = "9999";
  multiplay.key = s.secret(setting::kMultiplayKey);
  return info;
}

}  // namespace

// The slash before the file is added here, so path carries none at its end and may be empty:
// "a.png" ends as ":20020/assets/a.png" in a developer build and ":443/a.png" in a release.
std::string AssetServer::url(std::string_view file) const {
  return address(ssl, host, port) + path + "/" + std::string(file);
}

std::string GameServer::base() const { return address(ssl, host, port); }

std::string BuildInfo::versionText() const { return util::numberText(version); }

// The prefix gives developer and release builds of the same version different names.
std::string BuildInfo::analyticsBuildName() const {
  return (dev() ? "D." : "P.") + versionText();
}

BuildInfo developerInfo(const InfoSources& sources) {
  BuildInfo info = commonInfo(false, sources);
  // Set only here, so a reader must expect no value in a release record.
  info.targetAppStore = sources.targetAppStore;
  return info;
}

BuildInfo releaseInfo(const InfoSources& sources) { return commonInfo(true, sources); }

BuildInfo makeInfo(bool release, const InfoSources& sources) {
  return release ? releaseInfo(sources) : developerInfo(sources);
}

}  // namespace vostrel
