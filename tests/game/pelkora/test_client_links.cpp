// The server's base address and the unsigned web-page links through "/rd".
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "client_rig.hpp"
#include "scripted_server.hpp"

namespace vostrel::pelkora {
namespace {

using platform::Json;

// Checks the addresses the client builds and the links it makes from them, then the pages it opens
// or fetches. A link is the address, a question mark, the client's identity pairs and then the
// caller's pairs, each pair closed by an ampersand. This helper cuts a link into a multiset of
// pairs, which keeps duplicates but forgets their order, so a test that cares about order searches
// the text itself. Page fetches run apart from the single service request slot.
std::multiset<std::string> pairsAfter(const std::string& url, const std::string& prefix) {
  EXPECT_EQ(url.rfind(prefix, 0), 0u) << url;
  std::multiset<std::string> pairs;
  std::istringstream in(url.substr(prefix.size()));
  // The closing ampersand adds no empty entry: "a=1&b=2&" gives two pairs, because getline finds
  // nothing after the last separator.
  for (std::string pair; std::getline(in, pair, '&');) pairs.insert(pair);
  EXPECT_EQ(url.back(), '&') << "every pair ends with &";
  return pairs;
}

// Does not start the client, since the tests need different options and some need no account.
class PelkoraClientLinks : public ::testing::Test {
 protected:
  testing::ScriptedServer server;
  // This reference and the next point into the server, so the server has to be declared before
  // them.
  testing::ClientRig& rig = server.rig;
  Client& client = rig.client;
  // The device's start time in milliseconds. It matches $n only while the simulated clock is still
  // in its first second, so links compared with it are made before time is advanced.
  const std::string now = std::to_string(testing::kDeviceStartSeconds) + "000";
};

// The port is written even when it is the scheme's default, as with 443 for https. Only an empty
// port leaves out the colon.
TEST_F(PelkoraClientLinks, TheBaseAddressHasAPortWheneverOneIsSet) {
  struct Case {
    bool ssl;
    const char* port;
    const char* base;
  } cases[] = {{true, "443", "https://game.test:443"},
               {false, "20020", "http://game.test:20020"},
               {true, "", "https://game.test"},
               {false, "", "http://game.test"}};
  for (const Case& c : cases) {
    auto options = testing::gameOptions("game.test", c.port);
    options.ssl = c.ssl;
    rig.start(options);
    EXPECT_EQ(client.getServer(), c.base);
    EXPECT_EQ(client.getRdServer(), std::string(c.base) + "/rd");
  }
}

TEST_F(PelkoraClientLinks, AnRdLinkCarriesTheIdentityTheTimeAndTheTarget) {
  rig.startWithAccount(testing::gameOptions("game.test", "20020"), 42);
  const std::string url =
      client.makeURL(client.getRdServer(), {{"target", "help"}, {"time", 1700000000000}});
  // Names and values are percent-encoded with lower-case digits: "-" becomes %2d and the dollar
  // sign of $n becomes %24. The caller's time is a separate pair from $n.
  EXPECT_EQ(pairsAfter(url, "http://game.test:20020/rd?"),
            (std::multiset<std::string>{"id=42", "os=Android", "lang=en", "client=vostrel%2d3",
                                        "%24n=" + now, "target=help", "time=1700000000000"}));
}

TEST_F(PelkoraClientLinks, WithoutParamsOrAccountOnlyTheIdentityGoes) {
  rig.start(testing::gameOptions("game.test", "20020"));
  // Once set, the device joins the identity pairs. The links made without this option have no such
  // pair.
  client.setOption("device", "tab");
  const std::string url = client.makeURL("http://site.test/profile.html?id=5");
  EXPECT_EQ(pairsAfter(url, "http://site.test/profile.html?id=5?"),
            (std::multiset<std::string>{"id=0", "device=tab", "os=Android", "lang=en",
                                        "client=vostrel%2d3", "%24n=" + now}));
  // The opened link goes to the rig's recorder, where its text can be checked.
  client.openURL(client.getRdServer(), {{"target", "support"}, {"section", nullptr}});
  ASSERT_EQ(rig.urls.recorded().size(), 1u);
  EXPECT_NE(rig.urls.recorded()[0].find("target=support&"), std::string::npos);
  EXPECT_EQ(rig.urls.recorded()[0].find("section"), std::string::npos) << "absent: left out";
}

TEST_F(PelkoraClientLinks, GetUrlReportsTimeoutsAndFailuresAndRunsBesideARequest) {
  rig.startWithAccount(testing::gameOptions("game.test", "20020"));
  // The first script entry goes to the service request, which is sent before the pages. The other
  // three go to the page fetches in order.
  server.never();  // the pending service request
  server.never();  // the page that never answers
  server.reply(testing::droppedConnection());
  server.reply(testing::textReply("<p>page</p>", 404));
  client.request("user", "sync", Json::object(), {});
  std::vector<std::pair<std::string, int>> seen;
  const auto record = [&](std::string_view error, const platform::HttpReply& reply) {
    // The error is copied into a string, because a view need not stay valid after the callback
    // returns.
    seen.emplace_back(std::string(error), reply.status);
  };
  for (int i = 0; i < 3; ++i) client.getURL(client.getRdServer(), {{"target", "news"}}, record);
  rig.runtime.advance(14900);
  // The first page is still waiting at 14900 ms, so the later two finish before it. A 404 is a
  // delivered page and has no error text, while a dropped connection has status 0.
  EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"network error", 0}, {"", 404}}), seen);
  rig.runtime.advance(200);
  ASSERT_EQ(seen.size(), 3u);
  // The time limit for a page lies between 14900 and 15100 ms after the call.
  EXPECT_EQ(seen[2].first, "network timeout");
  EXPECT_EQ(server.sent[1].request.method, platform::HttpMethod::Get);
  // The service request keeps its slot whatever happens to the pages.
  EXPECT_TRUE(client.pending());
}

TEST_F(PelkoraClientLinks, TheCallersPairsFollowTheIdentityAndNeverReplaceIt) {
  rig.startWithAccount(testing::gameOptions("game.test", "20020"), 42);
  // The caller's id is added as a second id pair and does not replace the account's. A null value
  // only drops the caller's own pair, so the identity's lang remains.
  const std::string url =
      client.makeURL(client.getRdServer(), {{"id", 99}, {"lang", nullptr}, {"target", "help"}});
  EXPECT_EQ(pairsAfter(url, "http://game.test:20020/rd?"),
            (std::multiset<std::string>{"id=42", "os=Android", "lang=en", "client=vostrel%2d3",
                                        "%24n=" + now, "id=99", "target=help"}));
  // The multiset has lost the order, so the positions are compared in the link's text.
  const std::string query = url.substr(url.find('?') + 1);
  EXPECT_LT(query.find("%24n="), query.find("target=")) << "the identity comes first";
  EXPECT_LT(query.find("id=42"), query.find("id=99"));
}

}  // namespace
}  // namespace vostrel::pelkora
