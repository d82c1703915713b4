// "user" "addGameNetworkAccount": a free game-network id is tied to the calling account once
// (no result); the same account asking again reads its link; another account gets the
// owner's id and the id stays where it is; an account keeps the first id of each network. A
// payload that names no single short id answers a result, never the "linked" of no result.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

class ServerGameNetworkLink : public ::testing::Test {
 protected:
  ServerGameNetworkLink() {
    EXPECT_TRUE(first.createAccount().answered());
    EXPECT_TRUE(second.createAccount().answered());
  }

  Json account(const server_peer::SignedPeer& peer) {
    return (*server.playerRecord(peer.id()))["account"];
  }
  // The payload with the network's fresh proof of the id it names, as the game sends it.
  Json proven(Json payload) const {
    for (const char* key : {"googlePlayId", "gameCenterId"}) {
      const Json& id = payload.value(key, Json());
      if (!id.is_string()) continue;
      payload["networkProof"] = protocol::idProofRecord(
          protocol::proveId(kProofSeed, protocol::kGameNetworkProof, id.get<std::string>(),
                            clock.now())
              .value());
    }
    return payload;
  }
  server_peer::PeerOutcome link(server_peer::SignedPeer& peer, const Json& payload) {
    return peer.request("user", "addGameNetworkAccount", proven(payload));
  }

  ScratchFolder folder;
  SteppedClock clock;
  LogLines log;
  GameServer server{testOptions(folder, clock, log)};
  server_peer::SignedPeer first{directSend(server), kKey, clock.peerClock(), 31};
  server_peer::SignedPeer second{directSend(server), kKey, clock.peerClock(), 32};
};

TEST_F(ServerGameNetworkLink, AnIdLinksOnceAndASecondAccountGetsTheExistingLink) {
  struct Network {
    const char* key;
    const char* id;
  } networks[] = {{"googlePlayId", "desktop:dev-42"}, {"gameCenterId", "G:1234567"}};
  for (const Network& n : networks) {
    SCOPED_TRACE(n.key);
    const Json claim = {{n.key, n.id}};
    server_peer::PeerOutcome out = link(first, claim);
    ASSERT_TRUE(out.answered()) << out.status;
    EXPECT_FALSE(out.reply.contains("result")) << "a new link answers no result";
    EXPECT_EQ(account(first)[n.key], n.id);

    out = link(first, claim);
    EXPECT_EQ(out.reply["result"], Json({{"linkId", n.id}})) << "asked again: its own link";

    out = link(second, claim);
    ASSERT_TRUE(out.reply.contains("result"));
    EXPECT_EQ(out.reply["result"]["linkId"], first.id()) << "the owner's account id";
    EXPECT_FALSE(account(second).contains(n.key)) << "the id is not taken over";
    EXPECT_EQ(link(first, claim).reply["result"]["linkId"], n.id) << "and stays with its owner";
  }

  // A new device naming the id finds the account it was linked to.
  server_peer::SignedPeer fresh{directSend(server), kKey, clock.peerClock(), 33};
  const server_peer::PeerOutcome made =
      fresh.createAccount(proven({{"googlePlayId", "desktop:dev-42"}}));
  ASSERT_TRUE(made.answered());
  EXPECT_EQ(made.reply.value("foundAccount", false), true);
  EXPECT_EQ(made.reply.value("account", Json()).value("id", Json()), first.id());
}

TEST_F(ServerGameNetworkLink, AnAccountKeepsItsFirstIdOfEachNetwork) {
  ASSERT_FALSE(link(first, {{"googlePlayId", "gp-one"}}).reply.contains("result"));
  const server_peer::PeerOutcome again = link(first, {{"googlePlayId", "gp-two"}});
  EXPECT_EQ(again.reply.value("result", Json()), Json({{"linkId", "gp-one"}}));
  EXPECT_EQ(account(first)["googlePlayId"], "gp-one");
  EXPECT_FALSE(link(second, {{"googlePlayId", "gp-two"}}).reply.contains("result"))
      << "the refused id was left free";
  EXPECT_FALSE(link(first, {{"gameCenterId", "gc-one"}}).reply.contains("result"))
      << "another network's id is a link of its own";
  EXPECT_TRUE(log.has("addGameNetworkAccount of account 1: the account has another id"));
}

TEST_F(ServerGameNetworkLink, IdsAreMatchedExactlyAsSent) {
  // Texts that would mean something in SQL are ids like any other.
  const std::string ids[] = {"x' OR '1'='1", "a%", "a_", "A%"};
  std::uint64_t seed = 40;
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    server_peer::SignedPeer peer{directSend(server), kKey, clock.peerClock(), seed++};
    ASSERT_TRUE(peer.createAccount().answered());
    EXPECT_FALSE(link(peer, {{"googlePlayId", id}}).reply.contains("result"));
    EXPECT_EQ(account(peer)["googlePlayId"], id);
  }
  EXPECT_EQ(link(second, {{"googlePlayId", "a%"}}).reply["result"]["linkId"], 4)
      << "found only under its own text";
}

TEST_F(ServerGameNetworkLink, APayloadWithoutOneShortIdAnswersAResult) {
  struct Case {
    const char* what;
    Json payload;
  } cases[] = {
      {"nothing", Json::object()},
      {"null", {{"googlePlayId", nullptr}}},
      {"empty", {{"googlePlayId", ""}}},
      {"a number", {{"googlePlayId", 42}}},
      {"a list", {{"gameCenterId", Json::array({"G:1"})}}},
      {"257 bytes", {{"googlePlayId", std::string(257, 'g')}}},
      {"both networks", {{"googlePlayId", "gp"}, {"gameCenterId", "gc"}}},
  };
  const Json before = *server.playerRecord(first.id());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const server_peer::PeerOutcome out = link(first, c.payload);
    ASSERT_TRUE(out.answered()) << out.status;
    EXPECT_EQ(out.reply.value("result", Json()), Json::object()) << "not read as a new link";
  }
  EXPECT_EQ(*server.playerRecord(first.id()), before);
  EXPECT_FALSE(link(second, {{"googlePlayId", "gp"}}).reply.contains("result"))
      << "nothing was linked";
  EXPECT_FALSE(link(first, {{"googlePlayId", std::string(256, 'g')}}).reply.contains("result"))
      << "256 bytes is an id";
}

}  // namespace
}  // namespace vostrel::server::testing
