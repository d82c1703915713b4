// A day's ranking points that would add up past the largest double: the request is bad input
// (400 with the reason, logged), the day's sum stays what it was, and the account is served
// on. Up to the largest double itself the points are booked and read back exactly.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr int kBadRequest = 400;

class RankingDaySums : public ::testing::Test {
 protected:
  RankingDaySums() : server(testOptions(folder, clock, log)) {
    const server_peer::PeerSend direct = directSend(server);
    peer.emplace(
        [this, direct](const server_peer::PeerExchange& exchange) {
          last = direct(exchange);
          return last;
        },
        kKey, clock.peerClock(), 5);
    EXPECT_TRUE(peer->createAccount().answered());
  }

  server_peer::PeerOutcome add(double points) {
    return peer->request("ranking", "add", {{"points", points}});
  }
  Json dayRecord() { return (*server.playerRecord(peer->id()))["stats"]["ranking"]; }

  ScratchFolder folder;
  SteppedClock clock;
  LogLines log;
  GameServer server;
  std::optional<server_peer::PeerReply> last;
  std::optional<server_peer::SignedPeer> peer;
};

TEST_F(RankingDaySums, ASumPastTheLargestNumberIsBadInputAndBooksNothing) {
  struct Case {
    const char* what;
    double first, second;
  } const cases[] = {
      {"twice 1e308 on one day", 1e308, 1e308},
      {"the largest double, then any amount that tips it over", kLargest, 1e300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(add(c.first).answered());
    const Json kept = dayRecord();
    EXPECT_EQ(kept["points"], Json(c.first));

    const server_peer::PeerOutcome over = add(c.second);
    EXPECT_EQ(over.status, kBadRequest);
    ASSERT_TRUE(last);
    const Json body = decoded(last->body);
    EXPECT_EQ(body["reason"], "the day's ranking points would pass the largest number");
    EXPECT_TRUE(body["url"].is_string());
    EXPECT_TRUE(log.has("INFO ranking add refused as bad input"));
    EXPECT_EQ(dayRecord(), kept) << "nothing of the refused request is kept";

    const server_peer::PeerOutcome synced = peer->request("user", "sync", Json::object());
    ASSERT_TRUE(synced.answered()) << synced.status;
    EXPECT_EQ(synced.reply["result"]["player"]["stats"]["ranking"], kept);
    clock.step(24LL * 60 * 60 * 1000);  // the next case starts on a day of its own
  }
  EXPECT_EQ(server.integrityCheck(), "ok");
}

TEST_F(RankingDaySums, TheLargestDoubleIsBookedAndReadBackExactly) {
  ASSERT_TRUE(add(kLargest).answered());
  ASSERT_TRUE(add(1).answered()) << "a sum that rounds back to the largest stays finite";
  EXPECT_EQ(dayRecord()["points"].get<double>(), kLargest);
  const server_peer::PeerOutcome synced = peer->request("user", "sync", Json::object());
  ASSERT_TRUE(synced.answered());
  EXPECT_EQ(synced.reply["result"]["player"]["stats"]["ranking"]["points"].get<double>(), kLargest);
}

}  // namespace
}  // namespace vostrel::server::testing
