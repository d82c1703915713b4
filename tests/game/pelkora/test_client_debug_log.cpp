// The client's debug lines: what they say, and that no secret reaches them.
#include <gtest/gtest.h>

#include <string>

#include "client_rig.hpp"
#include "scripted_server.hpp"

namespace vostrel::pelkora {
namespace {

using platform::Json;
using testing::jsonReply;

// Runs account creation, a challenged request and a failed request, then searches the collected
// debug text for secrets and for the lines that should be there. The other tests cover a reply
// nested too deep to be masked and a log that is switched off. Searching for absent text proves
// nothing on an empty log, so each test also shows that something was logged or sent.
TEST(PelkoraClientDebugLog, NoSecretReachesTheLog) {
  testing::ScriptedServer server;
  testing::ClientRig& rig = server.rig;
  rig.start(testing::gameOptions("game.test", "20020"));
  testing::Outcomes outcomes{rig.runtime};
  const std::string accountUuid = "ACCOUNT-UUID-0123";
  // The replies are used in order: the first by account creation, the next two by the first
  // request, the last two by the second request. That makes the five sends counted below.
  server.reply(jsonReply({{"account", {{"id", 5}, {"uuid", accountUuid}}}}));
  server.reply(jsonReply({{"nonce", "N"}}));
  // The token signs what follows. The uuid inside a list checks that masking also reaches objects
  // within arrays.
  server.reply(jsonReply({{"auth", {{"token", "TOKEN-SECRET"}}}, {"list", {{{"uuid", "X"}}}}}));
  server.reply(testing::textReply("", 500));
  server.reply(jsonReply({{"result", 1}}));
  rig.client.createAccount(Json::object(), outcomes.callback());
  rig.runtime.advance(100);
  rig.client.request("user", "sync", Json::object(), outcomes.callback());
  rig.runtime.advance(1000);
  rig.client.request("user", "sync", Json::object(), outcomes.callback());
  // Long enough for the 500 reply's 2000 ms wait and the 200 ms before the re-send.
  rig.runtime.advance(5000);
  ASSERT_EQ(outcomes.seen.size(), 3u);
  ASSERT_EQ(server.sent.size(), 5u);

  const std::string log = rig.debugText();
  // The last send comes after the token arrived, so it carries a signature.
  const std::string signature = server.sent[4].param("$k");
  // Stops the test if there is no signature, since an empty string is found in any text and would
  // make the search below meaningless.
  ASSERT_EQ(signature.size(), 40u);
  // The last two values are the uuid and hash that account creation itself sent, so request bodies
  // are covered as well as replies.
  for (const std::string& secret : {testing::kTestKey, accountUuid, std::string("TOKEN-SECRET"),
                                    signature, server.sent[0].body()["uuid"].get<std::string>(),
                                    server.sent[0].body()["hash"].get<std::string>()}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
  EXPECT_EQ(log.find("\"uuid\":\"X\""), std::string::npos) << "masked at any depth";
  // The parameter's name stays readable, with its dollar sign encoded as %24, and only its value
  // is replaced.
  EXPECT_NE(log.find("%24k=***"), std::string::npos);
  for (const char* line : {"REQUEST:\tcreateAccount\tSTATUS:\t200", "Request\tuser\tsync",
                           "not authorized, auto retry", "retry\t1\treason\tauth",
                           "fatal error, reboot?", "retry\t0\treason\tretry"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
}

// A reply past the JSON limits is neither walked (the masking recursed) nor shown: it may be
// JSON holding a secret.
TEST(PelkoraClientDebugLog, AReplyNestedTooDeepIsNotShown) {
  testing::ScriptedServer server;
  testing::ClientRig& rig = server.rig;
  rig.startWithAccount(testing::gameOptions("game.test", "20020"));
  // Far beyond the 128 levels named in the expected line, deep enough to endanger the stack of a
  // function that recursed once per level.
  const std::string deep = std::string(30000, '[') + std::string(30000, ']');
  // The token stands near the start, so printing even a shortened form of the raw body would
  // reveal it.
  server.reply(testing::textReply(R"({"auth": {"token": "TOKEN-SECRET"}, "x": )" + deep + "}"));
  rig.client.request("user", "sync", Json::object(), {});
  rig.runtime.advance(100);
  const std::string log = rig.debugText();
  EXPECT_EQ(log.find("TOKEN-SECRET"), std::string::npos);
  // On failure only the first 400 characters are printed, not a body of more than 60000.
  EXPECT_NE(log.find("RESPONSE:\t(body not shown: nested deeper than 128 levels)"),
            std::string::npos)
      << log.substr(0, 400);
}

TEST(PelkoraClientDebugLog, NothingIsWrittenWhenOff) {
  testing::ScriptedServer server;
  auto options = testing::gameOptions("game.test", "20020");
  options.id = 1;
  options.uuid = "U";
  int lines = 0;
  // A sink is given although the log is off, so it is the flag alone that must keep it from being
  // called.
  options.debugLog =
      DebugLog{.on = false, .sink = [&](const std::vector<std::string>&) { ++lines; }};
  server.rig.client.init(options);
  server.reply(jsonReply({{"result", 1}}));
  server.rig.client.request("user", "sync", Json::object(), {});
  server.rig.runtime.advance(100);
  // Shows that the client did work, so the zero below does not come from an idle client.
  EXPECT_EQ(server.sent.size(), 1u);
  EXPECT_EQ(lines, 0);
}

}  // namespace
}  // namespace vostrel::pelkora
