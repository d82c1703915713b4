// The addresses a web page may show in the game, as a table: the game's site over https, the
// developer server's redirect and profile pages at its own scheme and port, the social
// network's static and plug-in pages, and look-alikes of all of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/env_vars.hpp"
#include "core/settings.hpp"
#include "ui/web_allow_list.hpp"

namespace vostrel::ui {
namespace {

// Each test builds a WebAllowList from a WebSite and runs a table of addresses through
// expectTable, which asks allows() once per row and compares the answer. The first test writes the
// WebSite by hand and covers the rules of scheme, host, port and path. The second gets it from
// webSiteOf, out of a GameServer and loaded Settings, and checks that the list changes with the
// server. The rows are plain text just as a page would give them, so spelling counts as much as
// meaning.
struct Case {
  const char* url;
  bool allowed;
};

// With serverSsl false and port 20020, the server's own pages are http on :20020, while the public
// pages on the same host stay https without a port. The three social hosts differ so that a row
// shows which rule let it in: https passes on the secure static host but not on the plain one.
WebSite developerSite() {
  return WebSite{.host = "game.example.com",
                 .serverSsl = false,
                 .serverPort = 20020,
                 .socialStaticHost = "static.social.example",
                 .socialSecureStaticHost = "secure.social.example",
                 .socialWwwHost = "www.social.example"};
}

// EXPECT rather than ASSERT lets the remaining rows run after a mismatch. The address is streamed
// because every row fails on the same source line and could not be told apart otherwise.
void expectTable(const WebAllowList& list, const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(list.allows(c.url), c.allowed) << c.url;
}

// Scheme, host, port and path must fit together; a good part in a bad combination is refused. For
// example "/rd?target=news" passes over https and over http on :20020, but fails over https on
// :20020 and over http on :8080. Likewise "/profile.html?" passes on the bare host and fails on
// its www host.
TEST(UiWebPageAllowList, LetsInTheSiteAndTheSocialPagesOnly) {
  expectTable(WebAllowList(developerSite()),
              {
                  // The site's pages, over https, on the host and its www host.
                  {"https://game.example.com/en-news/today", true},
                  {"https://www.game.example.com/en-help", true},
                  {"https://game.example.com/customer-support?id=3", true},
                  {"https://www.game.example.com/customer-faq", true},
                  {"https://game.example.com/rd?target=news&time=1", true},
                  {"https://www.game.example.com/rd?target=help", true},
                  {"https://game.example.com/profile.html?id=12", true},
                  {"https://game.example.com:443/rd?target=news", true},  // the default port
                  // The developer server's own redirect and profile pages.
                  {"http://game.example.com:20020/rd?id=12&target=news&", true},
                  {"http://game.example.com:20020/profile.html?id=12?id=12&os=iOS&", true},
                  // The social network.
                  {"http://static.social.example/rsrc/like.js", true},
                  {"http://static.social.example", true},
                  {"https://secure.social.example/img/x.png", true},
                  {"http://www.social.example/plugins/like.php?href=x", true},
                  {"https://www.social.example/plugins/page", true},
                  {"about:blank", true},

                  // Plain http on the site, and ports where none belongs.
                  {"http://game.example.com/en-news", false},
                  {"http://www.game.example.com/customer-faq", false},
                  {"http://game.example.com/rd?target=news", false},
                  {"http://game.example.com:20020/en-news", false},
                  {"https://game.example.com:8443/rd?target=news", false},
                  {"http://game.example.com:8080/rd?target=news", false},
                  {"https://game.example.com:20020/rd?target=news", false},
                  {"https://www.game.example.com/profile.html?id=12", false},
                  // Paths: the prefix as written, "?" included.
                  {"https://game.example.com/rd", false},
                  {"https://game.example.com/rdx?target=news", false},
                  {"https://game.example.com/RD?target=news", false},
                  {"https://game.example.com/", false},
                  {"https://game.example.com/fr-news", false},
                  {"https://www.social.example/pages/game", false},
                  // Look-alike hosts.
                  {"https://game.example.com.evil.example/rd?target=news", false},
                  {"https://evilgame.example.com/rd?target=news", false},
                  {"https://wwwgame.example.com/en-news", false},
                  {"https://game.example.com./rd?target=news", false},
                  {"https://game.example.com@evil.example/rd?target=news", false},
                  {"https://evil.example@game.example.com/rd?target=news", false},
                  {"https://evil.example\\@game.example.com/rd?target=news", false},
                  {"https://game.example.com%2eevil.example/rd?target=news", false},
                  {"https://evil.example/rd?target=news", false},
                  {"https://evil.example/?https://game.example.com/rd?", false},
                  {"https://evil.example/#https://game.example.com/rd?", false},
                  // Written otherwise than it parses: mixed case, stray port text.
                  {"https://GAME.example.com/rd?target=news", false},
                  {"HTTPS://game.example.com/rd?target=news", false},
                  {"https://game.example.com:0443/rd?target=news", false},
                  {"https://game.example.com:/rd?target=news", false},
                  // The social hosts' other schemes and paths.
                  {"https://static.social.example/rsrc/like.js", false},
                  {"http://secure.social.example/img/x.png", false},
                  {"http://www.social.example/", false},
                  // Other schemes and broken text.
                  {"about:blank#x", false},
                  {"javascript:alert(1)", false},
                  {"file:///etc/passwd", false},
                  {"drvo://user/sync", false},
                  {"https://game.example.com /rd?target=news", false},
                  {"", false},
              });
}

TEST(UiWebPageAllowList, TheSiteOfTheBuildFollowsItsGameServer) {
  // Only two of the three social hosts get a variable here. The secure static host is left unset
  // on purpose, since the last row of the release table depends on it.
  const auto env = [](const char* staticHost) {
    return platform::device::fixedEnvironment(
        {{settingEnvName(kSocialStaticHostSetting), staticHost},
         {settingEnvName(kSocialWwwHostSetting), "www.social.example"}});
  };
  // The port is handed over as text, while WebSite holds it as a number, so the rows with ":20020"
  // also cover that conversion in webSiteOf.
  const auto server = [](bool ssl, const char* port) {
    GameServer api;
    api.ssl = ssl;
    api.host = "game.example.com";
    api.port = port;
    return api;
  };
  const GameServer developer = server(false, "20020");
  const GameServer release = server(true, "443");
  // Both lists share these settings, so any difference between the two tables comes from the
  // server alone.
  const Settings settings = Settings::load(SettingsSources{{}, env("static.social.example")});

  expectTable(WebAllowList(webSiteOf(developer, settings)),
              {{"http://game.example.com:20020/rd?target=news", true},
               {"https://game.example.com/rd?target=news", true},
               {"http://static.social.example/like.js", true},
               {"http://www.social.example/plugins/like.php", true}});
  // The release server's 443 is also the default https port, so its address passes with the port
  // written out. The :20020 address that the developer list accepts is refused here, because the
  // port comes from the server and is not built into the list.
  expectTable(WebAllowList(webSiteOf(release, settings)),
              {{"https://game.example.com:443/rd?target=news", true},
               {"https://game.example.com/profile.html?id=1", true},
               {"http://game.example.com:20020/rd?target=news", false},
               // Not set: allows nothing.
               {"https://secure.social.example/x.png", false}});
}

}  // namespace
}  // namespace vostrel::ui
