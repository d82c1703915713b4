// The challenge as the server checks it, with answers made by hand: the answer may be made
// with a clock up to five whole seconds before the $n of the attempt that carries it, a nonce
// answers once, and a wrong answer gets a new nonce.
#include <gtest/gtest.h>

#include <string>

#include "protocol/signing.hpp"
#include "protocol/wire.hpp"
#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

class ServerChallenge : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(peer.createAccount().answered());
  }

  // One "user" "sync" exchange with the given query fields besides the identity.
  Json send(const std::string& requestId, std::int64_t n, const Json& extra = Json::object()) {
    Json query{{"id", peer.id()}, {"os", "Android"}, {"lang", "en"}, {"client", "c"},
               {"$r", requestId}, {"$n", n}};
    query.update(extra);
    const HttpOut out = server.handle(
        {.method = "POST", .path = "/api/3.7/user/sync", .query = protocol::encodeQuery(query),
         .body = "{}"});
    EXPECT_EQ(out.status, 200) << out.body;
    return decoded(out.body);
  }

  Json answer(const std::string& nonce, std::int64_t madeAt,
              const std::string& key = kKey) {
    return Json{{"$cnonce", kCnonce},
                {"$challenge", protocol::challengeAnswer(nonce, kCnonce,
                                                         protocol::numberText(madeAt), key)}};
  }

  static constexpr const char* kCnonce = "6946F7B8-1A2B-3C44-5D6E-8F0011223344";
  ScratchFolder folder;
  SteppedClock clock;
  GameServer server{testOptions(folder, clock)};
  server_peer::SignedPeer peer{directSend(server), kKey, clock.peerClock(), 1};
};

TEST_F(ServerChallenge, AnAnswerMadeUpToFiveSecondsBeforeTheAttemptPasses) {
  struct Case {
    std::int64_t madeBefore;  // ms before the attempt's $n
    bool passes;
  } cases[] = {{0, true},     {1000, true},  {5000, true}, {6000, false},
               {-1000, false}, {500, false}, {999, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.madeBefore);
    const std::string r = peer.newRequestId();
    const std::int64_t n = clock.now();
    const Json challenged = send(r, n);
    ASSERT_TRUE(challenged["nonce"].is_string()) << challenged;
    const Json reply = send(r, n, answer(challenged["nonce"], n - c.madeBefore));
    EXPECT_EQ(reply.contains("auth"), c.passes) << reply;
    EXPECT_EQ(reply.contains("result"), c.passes) << reply;
    EXPECT_EQ(reply.contains("nonce"), !c.passes) << reply;
  }
}

TEST_F(ServerChallenge, AWrongAnswerGetsANewNonceAndTheOldOneAnswersNothing) {
  const std::string r = peer.newRequestId();
  const std::int64_t n = clock.now();
  const std::string first = send(r, n)["nonce"];
  const Json wrongKey = send(r, n, answer(first, n, "not the key"));
  ASSERT_TRUE(wrongKey["nonce"].is_string()) << wrongKey;
  EXPECT_NE(wrongKey["nonce"], first);
  // The new nonce replaced the first: a right answer to the first one gets another nonce.
  const Json stale = send(r, n, answer(first, n));
  EXPECT_TRUE(stale.contains("nonce")) << stale;
  EXPECT_FALSE(stale.contains("auth"));
}

TEST_F(ServerChallenge, ANonceIsAnsweredOnce) {
  const std::string r = peer.newRequestId();
  const std::int64_t n = clock.now();
  const std::string nonce = send(r, n)["nonce"];
  ASSERT_TRUE(send(r, n, answer(nonce, n)).contains("auth"));
  const Json again = send(peer.newRequestId(), n, answer(nonce, n));
  EXPECT_TRUE(again.contains("nonce")) << again;
  EXPECT_FALSE(again.contains("auth"));
}

TEST_F(ServerChallenge, OnlyTheTokensSignatureOfTheseFieldsSigns) {
  ASSERT_TRUE(peer.request("user", "sync", Json::object()).answered());
  ASSERT_TRUE(peer.hasToken());
  const std::string r = peer.newRequestId();
  const std::int64_t n = clock.now();
  const Json reply = peer.request("user", "sync", Json::object(), r).reply;
  EXPECT_FALSE(reply.contains("auth")) << reply;  // signed: no challenge on the way
  // A signature over another action, or another $n, is no signature of this request.
  const std::string other = protocol::requestSignature(
      {.token = "any", .requestId = r, .timeText = protocol::numberText(n), .uuid = peer.uuid(),
       .version = "3.7", .service = "user", .action = "sync"});
  EXPECT_TRUE(send(peer.newRequestId(), n, {{"$k", other}}).contains("nonce"));
}

}  // namespace
}  // namespace vostrel::server::testing
