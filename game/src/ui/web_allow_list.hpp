#pragma once
// Which addresses a web page may show inside the game: pages of the game's own site and the
// social network's static and plug-in pages. Anything else goes to the device's browser.
//
// An address is judged on its parsed form: the scheme, the exact host and its port, then the
// path as written. It must also be written the way it parses back (lower-case scheme and host,
// no user part before an "@", no stray port text), so that no other reading of the same text
// can land on another host. Pages of the game's site are allowed over https only; the one
// exception is the game server's own redirect and profile pages at the scheme and port the
// game talks to it on (plain http on the developer server).
#include <string>
#include <string_view>
#include <vector>

#include "core/info.hpp"
#include "core/settings.hpp"

namespace vostrel::ui {

struct WebSite {
  std::string host{};  // the game's web host; "www." in front of it is its www host
  // The game server on that host, which serves the "/rd" redirect and the profile pages.
  bool serverSsl = true;
  int serverPort = 443;
  std::string socialStaticHost{};        // served over http
  std::string socialSecureStaticHost{};  // served over https
  std::string socialWwwHost{};           // its plug-ins, over either
};

// The settings that name the social network's hosts.
inline constexpr std::string_view kSocialStaticHostSetting = "social.staticHost";
inline constexpr std::string_view kSocialSecureStaticHostSetting = "social.secureStaticHost";
inline constexpr std::string_view kSocialWwwHostSetting = "social.wwwHost";

// The site of this build: the game server's host, scheme and port, and the social hosts from
// the settings (a host that is not set allows nothing).
WebSite webSiteOf(const GameServer& api, const Settings& settings);

class WebAllowList {
 public:
  explicit WebAllowList(const WebSite& site);

  bool allows(std::string_view url) const;

 private:
  struct Rule {
    std::string scheme;
    std::string host;
    int port;
    std::string pathPrefix;  // compared with the text after the host and port, "?" included
  };
  void add(std::string scheme, const std::string& host, int port, std::string pathPrefix);

  std::vector<Rule> rules_;
};

}  // namespace vostrel::ui
