// The records outlive the server: a sync's changes and the kept replies are there after a
// restart on the same file. With the same seed, clock and requests every reply is the same byte
// for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server_rig.hpp"
#include "store/sqlite.hpp"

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

TEST(ServerRecords, OnlyTheLast32AnsweredRequestIdsAreKeptOnceTheClockWindowHasPassed) {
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
  // Inside the window every one is kept; once it has passed, the next answer leaves the last
  // 32. The 33rd-newest is gone then: sent again it is run again (and its new answer takes
  // the place of the next oldest); the 31st-newest is still answered from its kept reply.
  clock.step(kClockToleranceMs + 1);
  ASSERT_TRUE(peer.request("user", "sync", Json::object()).answered());
  const auto rerun = peer.request("user", "sync", {{"progress", {{"m", {{"c", 100}}}}}}, ids[2]);
  EXPECT_EQ(rerun.reply["result"]["player"]["progress"]["m"]["m"]["c"], 100);
  const auto kept = peer.request("user", "sync", {{"progress", {{"m", {{"c", 200}}}}}}, ids[4]);
  EXPECT_EQ(kept.reply["result"]["player"]["progress"]["m"]["m"]["c"], 4);
}

// The progress count a sync's reply shows for the mission "m".
Json countIn(const server_peer::PeerOutcome& out) {
  return out.reply["result"]["player"]["progress"]["m"]["m"]["c"];
}

TEST(ServerRecords, KeptRepliesGoOnFromTheOldestAfterARestart) {
  struct Case {
    int before;           // syncs before the restart, the i-th with count i
    int gone;             // the one a sync after the restart writes over; -1 none
    std::vector<int> kept;
  };
  const Case cases[] = {
      {5, -1, {0, 4}},
      {32, 0, {1, 31}},
      {40, 8, {9, 31, 32, 39}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("before the restart: " + std::to_string(c.before));
    ScratchFolder folder;
    SteppedClock clock;
    std::vector<std::string> ids;
    std::int64_t id = 0;
    std::string uuid;
    {
      GameServer server(testOptions(folder, clock));
      server_peer::SignedPeer peer(directSend(server), kKey, clock.peerClock(), 21);
      ASSERT_TRUE(peer.createAccount().answered());
      id = peer.id();
      uuid = peer.uuid();
      for (int i = 0; i < c.before; ++i) {
        ids.push_back(peer.newRequestId());
        ASSERT_TRUE(peer.request("user", "sync", {{"progress", {{"m", {{"c", i}}}}}}, ids.back())
                        .answered());
      }
    }
    // Past the window only the ring's count keeps replies.
    clock.step(kClockToleranceMs + 1);
    GameServer restarted(testOptions(folder, clock));
    server_peer::SignedPeer peer(directSend(restarted), kKey, clock.peerClock(), 22);
    peer.adopt(id, uuid);
    ASSERT_TRUE(peer.request("user", "sync", {{"progress", {{"m", {{"c", 1000}}}}}}).answered());
    for (int i : c.kept) {
      EXPECT_EQ(countIn(peer.request("user", "sync", {{"progress", {{"m", {{"c", 2000}}}}}}, ids[i])),
                i)
          << "sync " << i;
    }
    if (c.gone >= 0) {
      EXPECT_EQ(
          countIn(peer.request("user", "sync", {{"progress", {{"m", {{"c", 2000}}}}}}, ids[c.gone])),
          2000);
    }
  }
}

// A request id answered for one action and sent again for another is run for that one, and
// its reply takes the place of the first: sent once more for it, it is answered as kept.
TEST(ServerRecords, ARequestIdSentForAnotherActionIsRunAndKeptInThePlaceOfTheFirst) {
  ScratchFolder folder;
  SteppedClock clock;
  GameServer server(testOptions(folder, clock));
  server_peer::SignedPeer peer(directSend(server), kKey, clock.peerClock(), 35);
  ASSERT_TRUE(peer.createAccount().answered());
  const std::string id = peer.newRequestId();
  ASSERT_EQ(countIn(peer.request("user", "sync", {{"progress", {{"m", {{"c", 1}}}}}}, id)), 1);
  const auto renamed = peer.request("user", "updateName", {{"name", "Rook"}}, id);
  ASSERT_TRUE(renamed.answered());
  EXPECT_EQ(renamed.reply["result"], true);
  const auto again = peer.request("user", "updateName", {{"name", "Wren"}}, id);
  ASSERT_TRUE(again.answered());
  EXPECT_EQ((*server.playerRecord(peer.id()))["account"]["name"], "Rook") << "not run twice";
  EXPECT_EQ(countIn(peer.request("user", "sync", {{"progress", {{"m", {{"c", 2}}}}}}, id)), 2);
}

// Past the window replies leave from the oldest on. One whose window ends late (its client's
// clock ahead) holds back the newer ones behind it until it has passed too: kept longer, never
// shorter, and never read beyond the first reply still inside its window.
TEST(ServerRecords, AReplyWhoseWindowEndsLateKeepsTheNewerBehindItUntilItHasPassed) {
  constexpr std::int64_t kAheadMs = 50000;
  ScratchFolder folder;
  SteppedClock clock;
  GameServer server(testOptions(folder, clock));
  server_peer::SignedPeer peer(directSend(server), kKey, clock.peerClock(), 31);
  ASSERT_TRUE(peer.createAccount().answered());
  const auto aheadClock = [base = clock.peerClock()] { return base() + kAheadMs; };
  server_peer::SignedPeer ahead(directSend(server), kKey, aheadClock, 32);
  ahead.adopt(peer.id(), peer.uuid());
  ASSERT_TRUE(ahead.request("user", "sync", {{"progress", {{"m", {{"c", 0}}}}}}).answered());
  std::vector<std::string> ids{""};  // slot 0 is the one sent ahead
  for (int i = 1; i <= 40; ++i) {
    ids.push_back(peer.newRequestId());
    ASSERT_TRUE(
        peer.request("user", "sync", {{"progress", {{"m", {{"c", i}}}}}}, ids.back()).answered());
  }
  const auto sentAgain = [&](int i) {
    return countIn(peer.request("user", "sync", {{"progress", {{"m", {{"c", 2000}}}}}}, ids[i]));
  };
  clock.step(kClockToleranceMs + 1);
  ASSERT_TRUE(peer.request("user", "sync", Json::object()).answered());
  EXPECT_EQ(sentAgain(1), 1) << "behind the one still inside its window";
  clock.step(kAheadMs);
  ASSERT_TRUE(peer.request("user", "sync", Json::object()).answered());
  EXPECT_EQ(sentAgain(2), 2000) << "gone once the one ahead has passed";
  EXPECT_EQ(sentAgain(20), 20) << "one of the newest 32";
}

// A file of the fourth schema: its index of window ends goes, and its replies stay.
TEST(ServerRecords, AFileOfTheFourthSchemaKeepsItsRepliesWithoutTheIndexOfWindowEnds) {
  ScratchFolder folder;
  SteppedClock clock;
  const auto file = folder.path() / "records.db";
  std::int64_t id = 0;
  std::string uuid;
  std::string requestId;
  {
    GameServer server(testOptions(folder, clock));
    server_peer::SignedPeer peer(directSend(server), kKey, clock.peerClock(), 33);
    ASSERT_TRUE(peer.createAccount().answered());
    id = peer.id();
    uuid = peer.uuid();
    requestId = peer.newRequestId();
    ASSERT_TRUE(
        peer.request("user", "sync", {{"progress", {{"m", {{"c", 7}}}}}}, requestId).answered());
  }
  {
    Database db(file);
    db.exec("CREATE INDEX kept_replies_until ON kept_replies (account_id, kept_until); "
            "PRAGMA user_version = 4;");
  }
  GameServer server(testOptions(folder, clock));
  EXPECT_EQ(server.integrityCheck(), "ok");
  {
    Database db(file);
    EXPECT_EQ(db.scalar("PRAGMA user_version"), "5");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sqlite_schema WHERE name = 'kept_replies_until'"),
              "0");
  }
  server_peer::SignedPeer peer(directSend(server), kKey, clock.peerClock(), 34);
  peer.adopt(id, uuid);
  EXPECT_EQ(countIn(peer.request("user", "sync", {{"progress", {{"m", {{"c", 9}}}}}}, requestId)),
            7);
}

// A file as the server's first schema left it: each account's answered request ids in one
// table in the order answered, at most 32 per account.
constexpr std::string_view kFirstSchema = R"sql(
CREATE TABLE accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT NOT NULL UNIQUE,
  device_id TEXT NOT NULL, player TEXT NOT NULL, created INTEGER NOT NULL,
  last_active INTEGER NOT NULL);
CREATE TABLE links (provider TEXT NOT NULL, external_id TEXT NOT NULL,
  account_id INTEGER NOT NULL REFERENCES accounts(id), PRIMARY KEY (provider, external_id))
  WITHOUT ROWID;
CREATE TABLE nonces (account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
  nonce TEXT NOT NULL, issued INTEGER NOT NULL);
CREATE TABLE answered (seq INTEGER PRIMARY KEY, account_id INTEGER NOT NULL REFERENCES accounts(id),
  request_id TEXT NOT NULL, service TEXT NOT NULL, action TEXT NOT NULL, reply TEXT NOT NULL,
  UNIQUE (account_id, request_id));
CREATE TABLE mail (id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id), message TEXT NOT NULL,
  delivered INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);
CREATE INDEX mail_by_account ON mail (account_id, delivered, id);
CREATE TABLE globals (name TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
PRAGMA user_version = 1;
)sql";

TEST(ServerRecords, AFileOfTheFirstSchemaKeepsItsRepliesInTheirOrder) {
  ScratchFolder folder;
  SteppedClock clock;
  const auto file = folder.path() / "records.db";
  server_peer::SignedPeer ids(nullptr, kKey, clock.peerClock(), 23);
  // Account 1 has the full 32, account 2 three; their answers interleave.
  const int counts[] = {32, 3};
  std::vector<std::string> requestIds[2];
  {
    Database db(file);
    db.exec("PRAGMA journal_mode = WAL");
    db.exec(kFirstSchema);
    for (int a = 0; a < 2; ++a) {
      db.prepared("INSERT INTO accounts (id, uuid, device_id, player, created, last_active) "
                  "VALUES (?, ?, 'peer', '{}', 1, 1)")
          .bind(1, std::int64_t{a + 1})
          .bind(2, "UUID-" + std::to_string(a + 1))
          .run();
    }
    std::int64_t seq = 1;
    for (int i = 0; i < counts[0]; ++i) {
      for (int a = 0; a < 2; ++a) {
        if (i >= counts[a]) continue;
        requestIds[a].push_back(ids.newRequestId());
        const Json reply{{"r", requestIds[a].back()}, {"time", 1}, {"result", {{"kept", i}}}};
        db.prepared("INSERT INTO answered (seq, account_id, request_id, service, action, reply) "
                    "VALUES (?, ?, ?, 'user', 'sync', ?)")
            .bind(1, seq++)
            .bind(2, std::int64_t{a + 1})
            .bind(3, requestIds[a].back())
            .bind(4, platform::encodeJson(reply))
            .run();
      }
    }
  }
  GameServer server(testOptions(folder, clock));
  EXPECT_EQ(server.integrityCheck(), "ok");
  for (int a = 0; a < 2; ++a) {
    SCOPED_TRACE("account " + std::to_string(a + 1));
    server_peer::SignedPeer peer(directSend(server), kKey, clock.peerClock(), 24 + a);
    peer.adopt(a + 1, "UUID-" + std::to_string(a + 1));
    // A new answer takes the place of the oldest only once the account has 32.
    ASSERT_TRUE(peer.request("user", "sync", Json::object()).answered());
    const auto replayed = [&](int i) {
      return peer.request("user", "sync", Json::object(), requestIds[a][i]).reply["result"];
    };
    EXPECT_EQ(replayed(1), (Json{{"kept", 1}}));
    EXPECT_EQ(replayed(counts[a] - 1), (Json{{"kept", counts[a] - 1}}));
    EXPECT_EQ(replayed(0).contains("kept"), a == 1);
  }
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
