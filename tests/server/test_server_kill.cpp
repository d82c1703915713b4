// The server program killed outright while eight clients sync against it, several rounds on
// one database file: after each kill the file checks out, every change the server answered is
// there, and none is there in part. A request left without an answer is sent again under its
// request id after the restart, and is then answered (from its kept reply when it had been
// booked).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "server_process.hpp"
#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

constexpr int kClients = 8;
constexpr int kRounds = 4;
constexpr int kSyncsPerRoundAtMost = 400;

std::int64_t wallMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// One sync books a change in two tables: a tutorial flag, a mission record and an unlocked
// achievement in the player record, and the achievement's reward as a message in the mailbox.
Json change(int seq) {
  const std::string name = "kill." + std::to_string(seq);
  return Json{{"tutorial", {{name, true}}},
              {"progress", {{name, {{"c", seq}}}}},
              {"achievements", {{name, {{"unlocked", true}, {"count", 1}}}}},
              {"achievementRewards", {{{"id", name}, {"rewards", {{{"cash", 1}}}}, {"msg", name}}}}};
}

struct Client {
  std::int64_t id = 0;
  std::string uuid;
  int next = 0;
  std::set<int> answered;
  std::optional<std::pair<int, std::string>> unanswered;  // seq and request id
};

void runRound(Client& client, int port, std::uint64_t seed, std::atomic<int>& ready) {
  server_peer::SignedPeer peer(server_peer::httpSend(port), kKey, wallMs, seed);
  if (client.id == 0) {
    ASSERT_TRUE(peer.createAccount().answered());
    client.id = peer.id();
    client.uuid = peer.uuid();
  } else {
    peer.adopt(client.id, client.uuid);
  }
  if (client.unanswered) {
    const auto [seq, requestId] = *client.unanswered;
    if (!peer.request("user", "sync", change(seq), requestId).answered()) {
      ++ready;
      return;
    }
    client.answered.insert(seq);
    client.unanswered.reset();
  }
  ++ready;
  for (int i = 0; i < kSyncsPerRoundAtMost; ++i) {
    const int seq = client.next++;
    const std::string requestId = peer.newRequestId();
    const auto out = peer.request("user", "sync", change(seq), requestId);
    if (!out.answered()) {
      client.unanswered.emplace(seq, requestId);
      return;
    }
    client.answered.insert(seq);
  }
}

TEST(ServerKill, EveryAnsweredChangeOutlivesAKillAndNoneIsHalfDone) {
  ScratchFolder folder;
  const auto database = folder.path() / "records.db";
  std::vector<Client> clients(kClients);
  std::mt19937 delays(20251220);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ServerProcess process(database, kKey);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
      threads.emplace_back([&, c] {
        runRound(clients[c], process.port(), static_cast<std::uint64_t>(round * kClients + c), ready);
      });
    }
    // Every client holds its account and has sent again what was left unanswered; then a kill at
    // some moment of the syncs.
    while (ready.load() < kClients) std::this_thread::sleep_for(std::chrono::milliseconds{1});
    std::this_thread::sleep_for(
        std::chrono::milliseconds{std::uniform_int_distribution<int>(30, 250)(delays)});
    const int status = process.kill(SIGKILL);
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(WIFSIGNALED(status));

    ServerOptions options;
    options.key = SharedKey(kKey);
    options.database = database;
    GameServer opened(options);
    EXPECT_EQ(opened.integrityCheck(), "ok");
    for (const Client& client : clients) {
      SCOPED_TRACE("account " + std::to_string(client.id));
      ASSERT_GT(client.id, 0);
      const Json player = *opened.playerRecord(client.id);
      const Json& flags = player["stats"]["tutorial"];
      const Json& missions = player["progress"]["m"];
      for (int seq : client.answered) {
        const std::string name = "kill." + std::to_string(seq);
        EXPECT_TRUE(flags.contains(name)) << name;
        EXPECT_EQ(missions.value(name, Json()), (Json{{"c", seq}})) << name;
      }
      std::set<std::string> flagNames, missionNames, mailTexts;
      for (const auto& [name, value] : flags.items()) flagNames.insert(name);
      for (const auto& [name, value] : missions.items()) missionNames.insert(name);
      for (const Json& message : opened.mailOf(client.id)) mailTexts.insert(message["msg"]["text"]);
      EXPECT_EQ(flagNames, missionNames);
      EXPECT_EQ(flagNames, mailTexts);
      // Nothing beyond what was sent: at most the one left unanswered.
      EXPECT_LE(flagNames.size(), client.answered.size() + (client.unanswered ? 1u : 0u));
    }
  }
  int answered = 0;
  for (const Client& client : clients) answered += static_cast<int>(client.answered.size());
  EXPECT_GT(answered, kClients * kRounds);
}

}  // namespace
}  // namespace vostrel::server::testing
