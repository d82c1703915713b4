// A signed request copied off the wire and sent again, byte for byte, while its $n is still
// inside the clock window: the server answers the reply it kept and never runs it twice, however
// many newer requests the account sent in between. Once the window has passed the copy is only
// told the time.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

constexpr int kNewerRequests = 40;  // more than the replies the server keeps by count
constexpr std::int64_t kStepMs = 500;

class ServerReplays : public ::testing::Test {
 protected:
  ServerReplays() : server(testOptions(folder, clock)) {
    const server_peer::PeerSend direct = directSend(server);
    peer.emplace(
        [this, direct](const server_peer::PeerExchange& exchange) {
          sent = exchange;
          return direct(exchange);
        },
        kKey, clock.peerClock(), 31);
  }

  double points() {
    return (*server.playerRecord(peer->id()))["stats"]["ranking"]["points"].get<double>();
  }

  // Adds points and keeps the exact exchange that was answered.
  server_peer::PeerExchange addPointsCopied(int amount) {
    EXPECT_TRUE(peer->request("ranking", "add", {{"points", amount}}).answered());
    return sent;
  }

  Json resend(const server_peer::PeerExchange& copy) {
    const auto reply = directSend(server)(copy);
    EXPECT_TRUE(reply && reply->status == 200);
    return reply ? decoded(reply->body) : Json();
  }

  ScratchFolder folder;
  SteppedClock clock;
  GameServer server;
  server_peer::PeerExchange sent;
  std::optional<server_peer::SignedPeer> peer;
};

TEST_F(ServerReplays, AReplayAfterFortyNewerRequestsInsideTheWindowGetsTheKeptReply) {
  ASSERT_TRUE(peer->createAccount().answered());
  ASSERT_TRUE(peer->request("ranking", "add", {{"points", 5}}).answered());
  const server_peer::PeerExchange copy = addPointsCopied(7);
  ASSERT_EQ(points(), 12);
  for (int i = 0; i < kNewerRequests; ++i) {
    clock.step(kStepMs);
    ASSERT_TRUE(peer->request("ranking", "today", {{"today", i}}).answered());
  }
  ASSERT_LT(kNewerRequests * kStepMs, kClockToleranceMs) << "still inside the window";

  const Json replayed = resend(copy);
  EXPECT_EQ(replayed.value("result", Json()), Json(true)) << "the kept reply";
  EXPECT_EQ(replayed.value("time", Json()), clock.now()) << "with the time refreshed";
  EXPECT_EQ(points(), 12) << "a replay never runs twice";
}

TEST_F(ServerReplays, AReplayPastTheWindowIsOnlyToldTheTime) {
  ASSERT_TRUE(peer->createAccount().answered());
  const server_peer::PeerExchange copy = addPointsCopied(7);
  for (int i = 0; i < kNewerRequests; ++i) {
    clock.step(2 * kClockToleranceMs / kNewerRequests);
    ASSERT_TRUE(peer->request("ranking", "today", {{"today", i}}).answered());
  }
  const Json replayed = resend(copy);
  EXPECT_EQ(replayed.value("timeFix", false), true);
  EXPECT_FALSE(replayed.contains("result"));
  EXPECT_EQ(points(), 7);
}

}  // namespace
}  // namespace vostrel::server::testing
