// The store's log writes, gathered per commit: whatever a commit writes is in the file by the
// time the commit returns, so another connection (on SQLite's own VFS, reading the file alone)
// sees it at once, and so does the file reopened after all are closed. Small, many-page,
// larger-than-gathered and cache-spilling transactions, across restarts of the log.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server_rig.hpp"
#include "store/sqlite.hpp"
#include "store/wal_batching_vfs.hpp"

namespace vostrel::server::testing {
namespace {

// A reader on the system's default VFS, apart from the store's.
class PlainReader {
 public:
  explicit PlainReader(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  }
  ~PlainReader() { sqlite3_close(db_); }
  PlainReader(const PlainReader&) = delete;
  PlainReader& operator=(const PlainReader&) = delete;

  // The value kept under `name`, or what went wrong.
  std::string value(const std::string& name) {
    return text("SELECT value FROM kept WHERE name = '" + name + "'");
  }
  std::string integrity() { return text("PRAGMA integrity_check"); }

 private:
  std::string text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      return std::string("prepare: ") + sqlite3_errmsg(db_);
    }
    std::string out = "no row";
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      const auto* bytes = sqlite3_column_text(statement, 0);
      out.assign(reinterpret_cast<const char*>(bytes),
                 static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    } else if (rc != SQLITE_DONE) {
      out = std::string("step: ") + sqlite3_errmsg(db_);
    }
    sqlite3_finalize(statement);
    return out;
  }
  sqlite3* db_ = nullptr;
};

// A text of `size` bytes that tells its round apart from every other.
std::string valueOf(int round, std::size_t size) {
  std::string value = "round " + std::to_string(round) + ":";
  while (value.size() < size) value += static_cast<char>('a' + (value.size() * 7 + round) % 26);
  value.resize(size);
  return value;
}

void keep(Database& db, const std::string& name, const std::string& value) {
  db.prepared("INSERT OR REPLACE INTO kept (name, value) VALUES (?, ?)")
      .bind(1, name)
      .bind(2, value)
      .run();
}

struct Case {
  const char* what;
  std::size_t bytes;  // of each value
  int valuesPerCommit;
};

TEST(WalBatching, EveryCommitIsInTheFileWhenItReturns) {
  // One page, a dozen pages, past the most gathered at once (64 KiB), and a transaction past the
  // page cache, whose pages SQLite writes to the log before the commit and reads back.
  const Case cases[] = {{"one page", 100, 1},
                        {"many pages", 48 * 1024, 1},
                        {"past the gathered", 3 * 1024 * 1024, 1},
                        {"spilled", 4 * 1024, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    const auto file = folder.path() / "kept.db";
    std::string last;
    {
      Database db(file);
      db.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA cache_size = 20");
      db.exec("CREATE TABLE kept (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
      PlainReader reader(file);
      constexpr int kRounds = 6;
      for (int round = 0; round < kRounds; ++round) {
        db.exec("BEGIN IMMEDIATE");
        for (int i = 0; i < c.valuesPerCommit; ++i) {
          keep(db, "v" + std::to_string(i), valueOf(round * 1000 + i, c.bytes));
        }
        db.exec("COMMIT");
        last = valueOf(round * 1000 + c.valuesPerCommit - 1, c.bytes);
        ASSERT_EQ(reader.value("v" + std::to_string(c.valuesPerCommit - 1)), last)
            << "round " << round;
        // Every other round the log starts over from its beginning.
        if (round % 2 == 1) db.exec("PRAGMA wal_checkpoint(RESTART)");
      }
      EXPECT_EQ(reader.integrity(), "ok");
    }
    PlainReader reopened(file);
    EXPECT_EQ(reopened.value("v" + std::to_string(c.valuesPerCommit - 1)), last);
    EXPECT_EQ(reopened.integrity(), "ok");
  }
}

TEST(WalBatching, ARolledBackTransactionLeavesNothingBehind) {
  ScratchFolder folder;
  const auto file = folder.path() / "kept.db";
  Database db(file);
  db.exec("PRAGMA journal_mode = WAL; PRAGMA cache_size = 20");
  db.exec("CREATE TABLE kept (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
  keep(db, "v", "before");
  db.exec("BEGIN IMMEDIATE");
  // Enough to spill to the log before the end.
  for (int i = 0; i < 400; ++i) keep(db, "s" + std::to_string(i), valueOf(i, 4096));
  keep(db, "v", "rolled back");
  db.exec("ROLLBACK");
  keep(db, "after", "committed");
  PlainReader reader(file);
  EXPECT_EQ(reader.value("v"), "before");
  EXPECT_EQ(reader.value("s0"), "no row");
  EXPECT_EQ(reader.value("after"), "committed");
  EXPECT_EQ(reader.integrity(), "ok");
}

// A VFS over the store's that notes, at each barrier of the shared index (which a commit passes
// as it shows itself to others), how much of the log is in the file.
struct BarrierWatch {
  std::filesystem::path log;
  std::vector<std::uintmax_t> logBytes;
};
BarrierWatch* watch = nullptr;
const sqlite3_io_methods* batchingMethods = nullptr;
sqlite3_io_methods watchedMethods{};

void watchedBarrier(sqlite3_file* file) {
  if (watch) {
    std::error_code none;
    const std::uintmax_t bytes = std::filesystem::file_size(watch->log, none);
    watch->logBytes.push_back(none ? 0 : bytes);
  }
  batchingMethods->xShmBarrier(file);
}

int watchedOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                int* outFlags) {
  sqlite3_vfs* below = sqlite3_vfs_find(walBatchingVfs());
  const int rc = below->xOpen(vfs, name, file, flags, outFlags);
  if (rc == SQLITE_OK && file->pMethods && (flags & SQLITE_OPEN_MAIN_DB)) {
    batchingMethods = file->pMethods;
    watchedMethods = *file->pMethods;
    watchedMethods.xShmBarrier = watchedBarrier;
    file->pMethods = &watchedMethods;
  }
  return rc;
}

const char* watchedVfs() {
  static const char* name = [] {
    static sqlite3_vfs vfs = *sqlite3_vfs_find(walBatchingVfs());
    vfs.zName = "wal-batching-watched";
    vfs.xOpen = watchedOpen;
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? vfs.zName : nullptr;
  }();
  return name;
}

TEST(WalBatching, ACommitsFramesAreInTheFileBeforeOthersCanSeeIt) {
  ScratchFolder folder;
  const auto file = folder.path() / "kept.db";
  BarrierWatch seen{.log = folder.path() / "kept.db-wal", .logBytes = {}};
  watch = &seen;
  sqlite3* db = nullptr;
  ASSERT_EQ(
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, watchedVfs()),
      SQLITE_OK);
  const auto run = [db](const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  };
  ASSERT_EQ(run("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
                "PRAGMA wal_autocheckpoint = 0; "
                "CREATE TABLE kept (name TEXT PRIMARY KEY, value TEXT NOT NULL)"),
            SQLITE_OK);
  for (const std::size_t bytes : {std::size_t{100}, std::size_t{48 * 1024}}) {
    for (int round = 0; round < 4; ++round) {
      seen.logBytes.clear();
      ASSERT_EQ(run("INSERT OR REPLACE INTO kept VALUES ('v', '" + valueOf(round, bytes) + "')"),
                SQLITE_OK);
      ASSERT_FALSE(seen.logBytes.empty());
      EXPECT_EQ(seen.logBytes.back(), std::filesystem::file_size(seen.log))
          << bytes << " bytes, round " << round
          << ": the commit showed itself before its frames were written";
    }
  }
  sqlite3_close(db);
  watch = nullptr;
}

}  // namespace
}  // namespace vostrel::server::testing
