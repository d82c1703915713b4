// What a service request puts on the wire: the path, the identity query, the request id, the
// "$" fields, the body, and the account test before anything is sent.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>

#include "client_rig.hpp"
#include "core/random.hpp"
#include "services/server_client/request_id.hpp"
#include "platform/crypto.hpp"
#include "scripted_server.hpp"

namespace vostrel::pelkora {
namespace {

using platform::Json;
using testing::Outcomes;

std::set<std::string> keysOf(const testing::SentRequest& sent) {
  std::set<std::string> keys;
  for (const auto& [key, value] : sent.pairs()) keys.insert(key);
  return keys;
}

class PelkoraClientRequest : public testing::ScriptedClientTest {};

TEST_F(PelkoraClientRequest, AnEmptyRecordSendsOnlyTheIdentityTheIdAndTheTime) {
  rig.startWithAccount(testing::gameOptions("game.test", "20020"), 42);
  client.request("user", "sync", Json::object(), outcomes.callback());
  rig.runtime.advance(100);

  ASSERT_EQ(server.sent.size(), 1u);
  const auto& sent = server.sent[0];
  EXPECT_EQ(sent.request.method, platform::HttpMethod::Post);
  EXPECT_EQ(sent.request.url.rfind("http://game.test:20020/api/3.7/user/sync?", 0), 0u)
      << sent.request.url;
  EXPECT_EQ(platform::findHeader(sent.request.headers, "Content-Type"), "application/json");
  EXPECT_EQ(keysOf(sent), (std::set<std::string>{"id", "os", "lang", "client", "$r", "$n"}));
  EXPECT_EQ(sent.param("id"), "42");
  EXPECT_EQ(sent.param("os"), "Android");
  EXPECT_EQ(sent.param("$n"), std::to_string(testing::kDeviceStartSeconds) + "000");
  EXPECT_TRUE(std::regex_match(sent.param("$r"), std::regex("1[0-9]{5}\\.1[0-9]{5}")))
      << sent.param("$r");
  EXPECT_EQ(sent.rawQuery().back(), '&');
  EXPECT_NE(sent.rawQuery().find("%24r="), std::string::npos);
  EXPECT_EQ(sent.body(), Json::object());
}

TEST_F(PelkoraClientRequest, RequestIdsComeFromTheStreamTheClientIsLent) {
  constexpr std::uint32_t kSeed = 2718;
  rig.requestIds.seed(kSeed);
  Random replay(kSeed);
  rig.startWithAccount(testing::gameOptions("game.test", "20020"));
  for (const char* action : {"sync", "get"}) {
    server.reply(testing::jsonReply({{"result", 1}}));
    client.request("user", action, Json::object(), outcomes.callback());
    rig.runtime.advance(100);
  }
  ASSERT_EQ(server.sent.size(), 2u);
  ASSERT_EQ(outcomes.seen.size(), 2u);
  EXPECT_EQ(server.sent[0].param("$r"), newRequestId(replay));
  EXPECT_EQ(server.sent[1].param("$r"), newRequestId(replay));
}

TEST_F(PelkoraClientRequest, DollarFieldsTravelInTheQueryAndTheRestInTheBody) {
  rig.startWithAccount(testing::gameOptions("game.test", "20020"));
  client.setOption("device", "tablet-9");
  const Json data = {{"$r", "123456.654321"}, {"$n", 5000},     {"$page", 2},
                     {"ab", "hash"},          {"team", {1, 2}}, {"gone", nullptr}};
  client.request("user", "sync", data, outcomes.callback());
  rig.runtime.advance(100);

  ASSERT_EQ(server.sent.size(), 1u);
  const auto& sent = server.sent[0];
  EXPECT_EQ(sent.param("$r"), "123456.654321") << "a caller's $r is the request id";
  EXPECT_EQ(sent.param("$n"), "5000") << "a caller's $n replaces the clock";
  EXPECT_EQ(sent.param("$page"), "2");
  EXPECT_EQ(sent.param("device"), "tablet-9");
  EXPECT_FALSE(sent.has("ab"));
  EXPECT_EQ(sent.body(), (Json{{"ab", "hash"}, {"team", {1, 2}}}));
  EXPECT_EQ(sent.request.url.find("6946F7B8"), std::string::npos) << "the uuid never travels";
}

TEST_F(PelkoraClientRequest, WithoutAWholeAccountNothingIsSent) {
  struct Case {
    std::int64_t id;
    const char* uuid;
  } cases[] = {{0, ""}, {7, ""}, {0, "6946F7B8-1A2B-3C44-5D6E-8F0011223344"}};
  for (const Case& c : cases) {
    rig.startWithAccount(testing::gameOptions("game.test", "20020"), c.id, c.uuid);
    client.request("user", "sync", Json::object(), outcomes.callback());
    EXPECT_EQ(outcomes.last().error, "no registered account") << c.id << " " << c.uuid;
  }
  rig.runtime.advance(100);
  EXPECT_TRUE(server.sent.empty());
}

TEST_F(PelkoraClientRequest, LogOutForgetsTheAccountButKeepsTheToken) {
  rig.startWithAccount(testing::gameOptions("game.test", "20020"));
  server.reply(testing::jsonReply({{"auth", {{"token", "T-1"}}}}));
  client.request("user", "sync", Json::object(), outcomes.callback());
  rig.runtime.advance(100);
  client.logOut();

  client.request("user", "sync", Json::object(), outcomes.callback());
  EXPECT_EQ(outcomes.last().error, "no registered account");
  EXPECT_EQ(client.options().id, 0);
  EXPECT_EQ(client.options().uuid, "");
  EXPECT_EQ(client.options().token.reveal(), "T-1");
}

TEST_F(PelkoraClientRequest, AfterLogOutTheTokenSignsTheNextAccountsFirstRequest) {
  rig.startWithAccount(testing::gameOptions("game.test", "20020"));
  server.reply(testing::jsonReply({{"auth", {{"token", "T-1"}}}}));
  server.reply(testing::jsonReply({{"account", {{"id", 9}, {"uuid", "NEW-UUID"}}}}));
  server.reply(testing::jsonReply({{"result", 1}}));
  client.request("user", "sync", Json::object(), outcomes.callback());
  rig.runtime.advance(100);
  client.logOut();
  client.createAccount(Json::object(), outcomes.callback());
  rig.runtime.advance(100);
  client.request("user", "sync", {{"$r", "123456.654321"}}, outcomes.callback());
  rig.runtime.advance(100);

  ASSERT_EQ(server.sent.size(), 3u);
  const auto& first = server.sent[2];
  EXPECT_EQ(first.param("id"), "9");
  EXPECT_EQ(first.param("$k"), platform::sha1Hex("T-1123456.654321" + first.param("$n") +
                                                 "NEW-UUID/api/3.7/user/sync"));
}

TEST_F(PelkoraClientRequest, ASecondRequestWhileOneIsPendingIsBusy) {
  rig.startWithAccount(testing::gameOptions("game.test", "20020"));
  server.never();
  client.request("user", "sync", Json::object(), outcomes.callback());
  Outcomes second{rig.runtime};
  client.request("user", "other", Json::object(), second.callback());
  client.createAccount(Json::object(), second.callback());
  ASSERT_EQ(second.seen.size(), 2u);
  EXPECT_EQ(second.seen[0].error, "connection is busy");
  EXPECT_EQ(second.seen[1].error, "already registered account") << "the account test comes first";
  rig.client.logOut();
  client.createAccount(Json::object(), second.callback());
  EXPECT_EQ(second.last().error, "connection is busy");
  rig.runtime.advance(100);
  EXPECT_EQ(server.sent.size(), 1u);
  EXPECT_TRUE(outcomes.seen.empty()) << "the pending request is not disturbed";
}

TEST_F(PelkoraClientRequest, TheSignatureOnTheWireIsTheKnownAnswer) {
  // Of token, $r, $n, uuid, "/api/", version, "/", service, "/", action, worked out by hand.
  struct Case {
    const char* service;
    const char* action;
    Json data;
    const char* time;
    const char* signature;
  } cases[] = {
      {"user", "sync", {{"$r", "123456.654321"}}, "1766258616000",
       "c86c390aceb2855329ae41e03ffec41ec99a8811"},
      {"user", "sync", {{"$r", "123456.654321"}, {"$n", 5000}}, "5000",
       "bd22a01725488ffcc08dd53fc6c06affc43d2777"},
      {"agency", "get", {{"$r", "123456.654321"}}, "1766258616000",
       "4ab8f3d5fabdfd897bdc2a23e2888ef26f596dff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.service) + "/" + c.action + " at " + c.time);
    testing::ScriptedServer fresh;
    fresh.rig.startWithAccount(testing::gameOptions("game.test", "20020"), 42,
                               "6946F7B8-1A2B-3C44-5D6E-8F0011223344");
    fresh.reply(testing::jsonReply({{"auth", {{"token", "TOKEN-1"}}}}));
    fresh.reply(testing::jsonReply({{"result", 1}}));
    fresh.rig.client.request("user", "sync", Json::object(), {});
    fresh.rig.runtime.advance(100);
    fresh.rig.client.request(c.service, c.action, c.data, {});
    fresh.rig.runtime.advance(100);
    ASSERT_EQ(fresh.sent.size(), 2u);
    EXPECT_EQ(fresh.sent[1].param("$n"), c.time);
    EXPECT_EQ(fresh.sent[1].param("$k"), c.signature);
    EXPECT_NE(fresh.sent[1].rawQuery().find("%24k=" + std::string(c.signature) + "&"),
              std::string::npos);
  }
}

TEST_F(PelkoraClientRequest, SetOptionReachesEveryFieldOfTheRecord) {
  rig.start(testing::gameOptions("game.test", "20020"));
  client.setOption("host", "other.test");
  client.setOption("port", 443);
  client.setOption("ssl", true);
  EXPECT_EQ(client.getServer(), "https://other.test:443");
  client.setOption("id", 42);
  client.setOption("uuid", "6946F7B8-1A2B-3C44-5D6E-8F0011223344");
  client.setOption("token", "TOKEN-1");
  client.setOption("version", "3.8");
  client.setOption("googlePlayId", "G-1");
  EXPECT_EQ(client.options().id, 42);
  EXPECT_EQ(client.options().token.reveal(), "TOKEN-1");

  server.reply(testing::jsonReply({{"result", 1}}));
  client.request("user", "sync", {{"$r", "123456.654321"}}, outcomes.callback());
  rig.runtime.advance(100);
  ASSERT_EQ(server.sent.size(), 1u);
  const auto& sent = server.sent[0];
  EXPECT_EQ(sent.request.url.rfind("https://other.test:443/api/3.8/user/sync?", 0), 0u)
      << sent.request.url;
  EXPECT_EQ(sent.param("id"), "42");
  EXPECT_FALSE(sent.has("googlePlayId")) << "it goes only with account creation";
  EXPECT_EQ(sent.param("$k"),
            platform::sha1Hex("TOKEN-1123456.6543211766258616000"
                              "6946F7B8-1A2B-3C44-5D6E-8F0011223344/api/3.8/user/sync"));

  client.setOption("id", nullptr);
  client.setOption("uuid", nullptr);
  client.request("user", "sync", Json::object(), outcomes.callback());
  EXPECT_EQ(outcomes.last().error, "no registered account");
}

TEST_F(PelkoraClientRequest, ARequestWhileAnAccountCreationIsPendingIsBusy) {
  rig.start(testing::gameOptions("game.test", "20020"));
  client.setOption("gameCenterId", "GC-1");
  server.never();
  client.createAccount(Json::object(), {});
  rig.runtime.advance(100);
  ASSERT_EQ(server.sent.size(), 1u);
  EXPECT_EQ(server.sent[0].body()["gameCenterId"], "GC-1");

  // An identity that arrives meanwhile does not let a request past the pending creation.
  client.setOption("id", 42);
  client.setOption("uuid", "6946F7B8-1A2B-3C44-5D6E-8F0011223344");
  client.request("user", "sync", Json::object(), outcomes.callback());
  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_EQ(outcomes.last().error, "connection is busy");
  rig.runtime.advance(100);
  EXPECT_EQ(server.sent.size(), 1u);
}

}  // namespace
}  // namespace vostrel::pelkora
