// Reads beside the one writer: while a request's transaction is open, the inspection and the
// pages are answered at once from a read connection, with the records as last committed.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <latch>
#include <mutex>
#include <string>
#include <thread>

#include "server_rig.hpp"
#include "store/read_pool.hpp"
#include "store/sqlite.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

// Only a guard against a hang: a read that waits for the writer never comes back before the
// writer's action is let go.
constexpr auto kDeadlockGuard = std::chrono::seconds{20};

TEST(StoreReads, AnOpenWriteHoldsUpNoReadAndShowsNothingUncommitted) {
  ScratchFolder folder;
  SteppedClock clock;
  std::latch inside{1};
  std::latch letGo{1};
  ActionTable actions = builtInActions();
  actions.add("user", "updateName", [&](ActionContext& c) -> std::optional<Json> {
    c.player["stats"]["name"] = "uncommitted";
    inside.count_down();
    letGo.wait();
    return true;
  });
  GameServer server(testOptions(folder, clock), actions);
  server_peer::SignedPeer peer(directSend(server), kKey, clock.peerClock(), 31);
  ASSERT_TRUE(peer.createAccount().answered());
  ASSERT_TRUE(peer.request("user", "sync", {{"tutorial", {{"intro:01", true}}}}).answered());
  const std::int64_t id = peer.id();

  auto held = std::async(std::launch::async,
                         [&] { return peer.request("user", "updateName", {{"name", "x"}}); });
  inside.wait();
  struct Seen {
    std::optional<Json> player;
    std::string integrity;
    int pageStatus = 0;
  };
  auto reads = std::async(std::launch::async, [&] {
    Seen seen;
    seen.player = server.playerRecord(id);
    seen.integrity = server.integrityCheck();
    const HttpIn page{.method = "GET",
                      .path = "/profile.html",
                      .query = "id=" + std::to_string(id),
                      .body = {}};
    seen.pageStatus = server.handle(page).status;
    return seen;
  });
  const bool answered = reads.wait_for(kDeadlockGuard) == std::future_status::ready;
  letGo.count_down();
  ASSERT_TRUE(answered) << "a read waited for the writer";
  const Seen seen = reads.get();
  ASSERT_TRUE(seen.player);
  EXPECT_EQ((*seen.player)["stats"]["tutorial"]["intro:01"], true);
  EXPECT_FALSE((*seen.player)["stats"].contains("name"));
  EXPECT_EQ(seen.integrity, "ok");
  EXPECT_EQ(seen.pageStatus, 200);

  ASSERT_TRUE(held.get().answered());
  EXPECT_EQ((*server.playerRecord(id))["stats"]["name"], "uncommitted");
}

TEST(StoreReads, ReadersAtOnceDoNotWaitForEachOther) {
  ScratchFolder folder;
  const auto file = folder.path() / "records.db";
  {
    Database db(file);
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("CREATE TABLE globals (name TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
  }
  ReadPool pool(file);
  // Each reader stays inside its read until the other is inside too (or the guard runs out):
  // a pool that lent one connection at a time would keep the second out.
  std::mutex mutex;
  std::condition_variable arrived;
  int inside = 0;
  const auto reader = [&] {
    return pool.read([&](RecordReader& records) {
      std::unique_lock lock(mutex);
      ++inside;
      arrived.notify_all();
      const bool together = arrived.wait_for(lock, kDeadlockGuard, [&] { return inside == 2; });
      return together && !records.global("none").has_value();
    });
  };
  auto first = std::async(std::launch::async, reader);
  auto second = std::async(std::launch::async, reader);
  EXPECT_TRUE(first.get());
  EXPECT_TRUE(second.get());
}

}  // namespace
}  // namespace vostrel::server::testing
