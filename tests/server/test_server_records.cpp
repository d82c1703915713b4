// The records outlive the server: a sync's changes and the kept replies are there after a
// restart on the same file. With the same seed, clock and requests every reply is the same byte
// for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

TEST(ServerRecords, ASyncsChangesAndItsKeptReplySurviveARestart) {
  ScratchFolder folder;
  SteppedClock clock;
  std::int64_t id = 0;
  std::string uuid;
  std::string requestId;
  Json firstReply;
  {
    GameServer server(testOptions(folder, clock));
    server_peer::SignedPeer peer(directSend(server), kKey, clock.peerClock(), 9);
    ASSERT_TRUE(peer.createAccount().answered());
    id = peer.id();
    uuid = peer.uuid();
    requestId = peer.newRequestId();
    const auto out = peer.request(
        "user", "sync", {{"tutorial", {{"intro:01", true}}}, {"progress", {{"m.1", {{"c", 3}}}}}},
        requestId);
    ASSERT_TRUE(out.answered());
    firstReply = out.reply;
  }
  clock.step(1000);
  GameServer restarted(testOptions(folder, clock));
  const Json player = *restarted.playerRecord(id);
  EXPECT_EQ(player["stats"]["tutorial"], (Json{{"intro:01", true}}));
  EXPECT_EQ(player["progress"]["m"]["m.1"], (Json{{"c", 3}}));
  EXPECT_EQ(restarted.integrityCheck(), "ok");

  // Tokens end with the process; the same request id, after a new challenge, gets the kept
  // reply with a fresh time (and the new token), not a second booking.
  server_peer::SignedPeer again(directSend(restarted), kKey, clock.peerClock(), 10);
  again.adopt(id, uuid);
  const auto replayed = again.request("user", "sync", {{"tutorial", {{"intro:01", false}}}}, requestId);
  ASSERT_TRUE(replayed.answered());
  EXPECT_TRUE(replayed.reply.contains("auth"));
  EXPECT_EQ(replayed.reply["time"], clock.now());
  Json kept = replayed.reply;
  kept.erase("auth");
  kept.erase("time");
  Json first = firstReply;
  first.erase("auth");
  first.erase("time");
  EXPECT_EQ(kept, first);
  EXPECT_EQ((*restarted.playerRecord(id))["stats"]["tutorial"]["intro:01"], true);
}

TEST(ServerRecords, AnOutcomeThatWouldNotReadBackIsRolledBackAndTheAccountStillServed) {
  ScratchFolder folder;
  SteppedClock clock;
  ActionTable actions = builtInActions();
  actions.add("user", "updateName", [](ActionContext& c) -> std::optional<Json> {
    Json deep = 1;
    for (std::size_t i = 0; i <= platform::kJsonMaxDepth; ++i) deep = Json::array({deep});
    c.player["stats"]["name"] = deep;
    return true;
  });
  GameServer server(testOptions(folder, clock), actions);
  server_peer::SignedPeer peer(directSend(server), kKey, clock.peerClock(), 13);
  ASSERT_TRUE(peer.createAccount().answered());
  EXPECT_EQ(peer.request("user", "updateName", {{"name", "x"}}).status, 500);
  const auto synced = peer.request("user", "sync", Json::object());
  ASSERT_TRUE(synced.answered());
  EXPECT_FALSE(synced.reply["result"]["player"]["stats"].contains("name"));
}

TEST(ServerRecords, OnlyTheLast32AnsweredRequestIdsAreKept) {
  ScratchFolder folder;
  SteppedClock clock;
  GameServer server(testOptions(folder, clock));
  server_peer::SignedPeer peer(directSend(server), kKey, clock.peerClock(), 11);
  ASSERT_TRUE(peer.createAccount().answered());
  std::vector<std::string> ids;
  for (int i = 0; i < 34; ++i) {
    ids.push_back(peer.newRequestId());
    ASSERT_TRUE(peer.request("user", "sync", {{"progress", {{"m", {{"c", i}}}}}}, ids.back()).answered());
  }
  // The 34th-newest is gone: sent again it is run again; the 32nd-newest is still answered
  // from its kept reply.
  const auto rerun = peer.request("user", "sync", {{"progress", {{"m", {{"c", 100}}}}}}, ids[1]);
  EXPECT_EQ(rerun.reply["result"]["player"]["progress"]["m"]["m"]["c"], 100);
  const auto kept = peer.request("user", "sync", {{"progress", {{"m", {{"c", 200}}}}}}, ids[3]);
  EXPECT_EQ(kept.reply["result"]["player"]["progress"]["m"]["m"]["c"], 3);
}

TEST(ServerRecords, TheSameSeedClockAndRequestsGiveTheSameRepliesByteForByte) {
  const auto run = [] {
    ScratchFolder folder;
    SteppedClock clock;
    GameServer server(testOptions(folder, clock));
    std::vector<std::string> bodies;
    const server_peer::PeerSend direct = directSend(server);
    const server_peer::PeerSend recording = [&](const server_peer::PeerExchange& e) {
      auto reply = direct(e);
      if (reply) bodies.push_back(reply->body);
      return reply;
    };
    server_peer::SignedPeer peer(recording, kKey, clock.peerClock(), 12);
    EXPECT_TRUE(peer.createAccount({{"name", "Agent"}}).answered());
    EXPECT_TRUE(peer.request("user", "sync", {{"tutorial", {{"a", true}}}}).answered());
    clock.step(5000);
    EXPECT_TRUE(peer.request("user", "sync", Json::object()).answered());
    return bodies;
  };
  const auto first = run();
  EXPECT_EQ(first.size(), 4u);  // creation, nonce, answer, signed
  EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace vostrel::server::testing
