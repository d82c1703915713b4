// The client against a real HTTP server on 127.0.0.1, with the server's side of the checks
// written out here: it recomputes the account hash, the request signature and the challenge
// answer from what it received. Loop time stands still while a reply crosses the socket.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "client_rig.hpp"
#include "platform/crypto.hpp"
#include "platform/json.hpp"
#include "platform/net/curl_transport.hpp"
#include "support/loopback_server.hpp"

namespace vostrel::pelkora {
namespace {

using platform::Json;
using platform::testing::LoopbackReply;
using platform::testing::LoopbackRequest;
using platform::testing::LoopbackServer;
using testing::Outcomes;

const std::string kAccountUuid = "6946F7B8-1A2B-3C44-5D6E-8F0011223344";

std::set<std::string> queryKeys(const LoopbackRequest& request) {
  std::set<std::string> keys;
  for (const auto& [key, value] : request.query) keys.insert(key);
  return keys;
}

LoopbackReply json(const Json& body) {
  return LoopbackReply{.body = platform::encodeJson(body), .contentType = "application/json"};
}

class PelkoraClientWire : public ::testing::Test {
 protected:
  // Runs frames until done(); `moveClock` lets loop time run on with them (for re-sends).
  bool pumpUntil(const std::function<bool()>& done, bool moveClock = false) {
    for (int i = 0; i < 3000; ++i) {
      if (done()) return true;
      if (moveClock) {
        rig.runtime.stepFrames(1);
      } else {
        rig.runtime.step();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return done();
  }
  Client& client() { return rig.client; }
  ClientOptions options() {
    return testing::gameOptions("127.0.0.1", std::to_string(server.port()));
  }

  LoopbackServer server;  // first, so that it outlives the client's connections
  testing::ClientRig rig{platform::makeCurlTransport()};
  Outcomes outcomes{rig.runtime};
};

TEST_F(PelkoraClientWire, AccountCreationCarriesAHashTheServerCanCheck) {
  server.route("POST", "/auth/api/3.7/account/new",
               json({{"account", {{"id", 42}, {"uuid", "SERVER-UUID"}}}, {"player", {{"lv", 1}}}}));
  rig.start(options());
  const Json clientData = {{"name", "Agent"}, {"lang", "en"}};
  client().createAccount(clientData, outcomes.callback());
  ASSERT_TRUE(pumpUntil([&] { return !outcomes.seen.empty(); }));

  ASSERT_TRUE(outcomes.last().ok()) << outcomes.last().error;
  EXPECT_EQ(outcomes.last().reply["player"]["lv"], 1);
  EXPECT_EQ(client().options().id, 42);
  EXPECT_EQ(client().options().uuid, "SERVER-UUID");

  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  const LoopbackRequest& in = received[0];
  EXPECT_TRUE(in.query.empty());
  EXPECT_EQ(in.header("Content-Type"), "application/json");
  const Json body = std::get<Json>(platform::decodeJson(in.body));
  std::set<std::string> keys;
  for (const auto& [key, value] : body.items()) keys.insert(key);
  EXPECT_EQ(keys, (std::set<std::string>{"os", "lang", "client", "time", "uuid", "hash", "deviceId",
                                         "clientData"}));
  EXPECT_EQ(body["os"], "Android");
  EXPECT_EQ(body["client"], "vostrel-3");
  EXPECT_EQ(body["deviceId"], "test-device");
  EXPECT_EQ(body["clientData"], clientData);
  ASSERT_TRUE(body["time"].is_number_integer());
  EXPECT_EQ(body["time"].get<std::int64_t>(), rig.clock.getTime());

  // The server's check.
  const std::string key = testing::kTestKey;
  const std::string uuid = body["uuid"].get<std::string>();
  const std::string time = std::to_string(body["time"].get<std::int64_t>());
  const std::string inner = platform::sha1Hex(key + uuid + key + time + key);
  EXPECT_EQ(body["hash"], platform::sha1Hex(time + inner + key + uuid));
  EXPECT_TRUE(std::regex_match(uuid, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{3}4-"
                                                "[0-9A-F][159D][0-9A-F]{2}-[89A-F][0-9A-F]{11}")))
      << uuid;
  // Its first group is the device's Unix second of its making, in hexadecimal.
  EXPECT_EQ(std::stoll(uuid.substr(0, 8), nullptr, 16), rig.clock.deviceSeconds()) << uuid;
}

TEST_F(PelkoraClientWire, ARequestIsSignedOnceATokenIsHeld) {
  server.route("POST", "/api/3.7/user/sync", [](const LoopbackRequest& in) {
    if (in.param("$k").empty()) {
      return json({{"auth", {{"token", "TOKEN-1"}, {"expires", 3600}}},
                   {"r", in.param("$r")},
                   {"result", "unsigned"}});
    }
    return json({{"r", in.param("$r")}, {"result", "signed"}});
  });
  rig.startWithAccount(options(), 42, kAccountUuid);
  client().request("user", "sync", Json::object(), outcomes.callback());
  ASSERT_TRUE(pumpUntil([&] { return outcomes.seen.size() == 1; }));
  client().request("user", "sync", {{"ab", "h"}, {"$extra", "a b"}}, outcomes.callback());
  ASSERT_TRUE(pumpUntil([&] { return outcomes.seen.size() == 2; }));

  EXPECT_EQ(outcomes.seen[0].reply["result"], "unsigned");
  EXPECT_EQ(outcomes.seen[1].reply["result"], "signed");
  const auto received = server.received();
  ASSERT_EQ(received.size(), 2u);
  const LoopbackRequest& in = received[1];
  EXPECT_EQ(queryKeys(in),
            (std::set<std::string>{"id", "os", "lang", "client", "$r", "$n", "$k", "$extra"}));
  EXPECT_EQ(in.param("id"), "42");
  EXPECT_EQ(in.param("$extra"), "a b");
  EXPECT_EQ(std::get<Json>(platform::decodeJson(in.body)), (Json{{"ab", "h"}}));

  // The server's check: the token, $r, $n, the account's uuid and the path.
  const std::string expected =
      platform::sha1Hex("TOKEN-1" + in.param("$r") + in.param("$n") + kAccountUuid + "/api/" +
                        "3.7" + "/" + "user" + "/" + "sync");
  EXPECT_EQ(in.param("$k"), expected);
}

TEST_F(PelkoraClientWire, AChallengeIsAnsweredSoTheServerCanCheckIt) {
  server.route("POST", "/api/3.7/agency/get", [](const LoopbackRequest& in) {
    if (in.param("$challenge").empty()) return json({{"nonce", "NONCE-7"}});
    return json({{"auth", {{"token", "TOKEN-2"}}}, {"result", {{"ok", true}}}});
  });
  rig.startWithAccount(options(), 42, kAccountUuid);
  client().request("agency", "get", Json::object(), outcomes.callback());
  ASSERT_TRUE(pumpUntil([&] { return !outcomes.seen.empty(); }, true));

  ASSERT_TRUE(outcomes.last().ok()) << outcomes.last().error;
  EXPECT_EQ(client().options().token.reveal(), "TOKEN-2");
  const auto received = server.received();
  ASSERT_EQ(received.size(), 2u);
  const LoopbackRequest& in = received[1];
  EXPECT_EQ(in.param("$r"), received[0].param("$r"));
  // The server's check, with the $n of the very request that answers.
  EXPECT_EQ(in.param("$challenge"), platform::sha1Hex("NONCE-7" + in.param("$cnonce") +
                                                      in.param("$n") + testing::kTestKey));
}

}  // namespace
}  // namespace vostrel::pelkora
