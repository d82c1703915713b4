/*
 * Turns the site's hosts into a flat list of rules at construction, then tests each address
 * against that list. webSiteOf() collects the hosts, with an unset one left empty, and add() drops
 * any rule whose host is empty. allows() parses the address, compares its spelling with the parsed
 * form, and accepts it at the first rule that fits.
 */
#include "ui/web_allow_list.hpp"

#include <charconv>
#include <variant>

#include "platform/net/url.hpp"

namespace vostrel::ui {

namespace {

constexpr int kHttp = 80;
constexpr int kHttps = 443;
constexpr std::string_view kBlank = "about:blank";

// The whole text has to be a number: "8080" gives 8080, while an empty text, "80a" or a number too
// large for an int gives the fallback.
int portOf(const std::string& text, int fallback) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  return error == std::errc() && end == text.data() + text.size() ? port : fallback;
}

std::string settingOrNothing(const Settings& settings, std::string_view name) {
  return settings.has(name) ? settings.text(name) : std::string();
}

// scheme://host[:port] as the parsed address writes it back.
std::string authorityOf(const platform::Url& url) {
  std::string out = url.scheme + "://" + url.host;
  if (url.port) out += ":" + std::to_string(*url.port);
  return out;
}

}  // namespace

WebSite webSiteOf(const GameServer& api, const Settings& settings) {
  return WebSite{
      .host = api.host,
      .serverSsl = api.ssl,
      .serverPort = portOf(api.port, api.ssl ? kHttps : kHttp),
      .socialStaticHost = settingOrNothing(settings, kSocialStaticHostSetting),
      .socialSecureStaticHost = settingOrNothing(settings, kSocialSecureStaticHostSetting),
      .socialWwwHost = settingOrNothing(settings, kSocialWwwHostSetting),
  };
}

WebAllowList::WebAllowList(const WebSite& site) {
  if (!site.host.empty()) {
    const std::string www = "www." + site.host;
    for (const char* prefix : {"/en-", "/customer-"}) {
      add("https", site.host, kHttps, prefix);
      add("https", www, kHttps, prefix);
    }
    for (const char* prefix : {"/rd?", "/profile.html?"}) {
      add("https", site.host, kHttps, prefix);
      // With SSL on port 443 this repeats the rule above it, which does no harm, since the search
      // ends at the first match.
      add(site.serverSsl ? "https" : "http", site.host, site.serverPort, prefix);
    }
    add("https", www, kHttps, "/rd?");
  }
  // An empty prefix fits every path on that host.
  add("http", site.socialStaticHost, kHttp, "");
  add("https", site.socialSecureStaticHost, kHttps, "");
  add("http", site.socialWwwHost, kHttp, "/plugins");
  add("https", site.socialWwwHost, kHttps, "/plugins");
}

void WebAllowList::add(std::string scheme, const std::string& host, int port,
                       std::string pathPrefix) {
  if (host.empty()) return;
  rules_.push_back(Rule{std::move(scheme), host, port, std::move(pathPrefix)});
}

bool WebAllowList::allows(std::string_view url) const {
  // This address has no host part, so it has to be let through before the authority check below,
  // which would refuse it.
  if (url == kBlank) return true;
  auto parsed = platform::parseUrl(url);
  const platform::Url* address = std::get_if<platform::Url>(&parsed);
  if (!address || !address->hasAuthority || !address->userInfo.empty()) return false;
  // Only the form that parses back to itself: "HTTPS://Game...", "host:0443" or "host:" fail.
  const std::string authority = authorityOf(*address);
  if (!url.starts_with(authority)) return false;
  const std::string_view rest = url.substr(authority.size());
  const int port = address->effectivePort().value_or(-1);
  for (const Rule& rule : rules_) {
    // The path is compared from just after the authority: "/en-gb/help" passes the "/en-" rule,
    // "/english" does not.
    if (address->scheme == rule.scheme && address->host == rule.host && port == rule.port &&
        rest.starts_with(rule.pathPrefix)) {
      return true;
    }
  }
  return false;
}

}  // namespace vostrel::ui
