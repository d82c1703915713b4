#include "store/schema.hpp"

#include <string>

namespace vostrel::server {

namespace {

constexpr int kBusyTimeoutMs = 5000;

// Version 1. Tokens are not here: they live in memory and end with the process. `answered`
// keeps each account's last answered request ids with their replies (without any `auth`); its
// seq only grows, since only the oldest rows are ever removed.
constexpr std::string_view kVersion1 = R"sql(
CREATE TABLE accounts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uuid TEXT NOT NULL UNIQUE,
  device_id TEXT NOT NULL,
  player TEXT NOT NULL,
  created INTEGER NOT NULL,
  last_active INTEGER NOT NULL
);
CREATE TABLE links (
  provider TEXT NOT NULL,
  external_id TEXT NOT NULL,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  PRIMARY KEY (provider, external_id)
) WITHOUT ROWID;
CREATE TABLE nonces (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
  nonce TEXT NOT NULL,
  issued INTEGER NOT NULL
);
CREATE TABLE answered (
  seq INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  request_id TEXT NOT NULL,
  service TEXT NOT NULL,
  action TEXT NOT NULL,
  reply TEXT NOT NULL,
  UNIQUE (account_id, request_id)
);
CREATE TABLE mail (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  message TEXT NOT NULL,
  delivered INTEGER NOT NULL DEFAULT 0,
  created INTEGER NOT NULL
);
CREATE INDEX mail_by_account ON mail (account_id, delivered, id);
CREATE TABLE globals (
  name TEXT PRIMARY KEY,
  value TEXT NOT NULL
) WITHOUT ROWID;
)sql";

int userVersion(Database& db) { return std::stoi(db.scalar("PRAGMA user_version").value_or("0")); }

}  // namespace

void prepareDatabase(Database& db) {
  db.exec("PRAGMA busy_timeout = " + std::to_string(kBusyTimeoutMs));
  const std::string journal = db.scalar("PRAGMA journal_mode = WAL").value_or("");
  if (journal != "wal") throw StoreError("the database cannot keep a write-ahead log: " + journal);
  db.exec("PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");

  const int version = userVersion(db);
  if (version > kSchemaVersion) {
    throw StoreError("the database has schema " + std::to_string(version) +
                     ", newer than this server's " + std::to_string(kSchemaVersion));
  }
  if (version == kSchemaVersion) return;
  db.exec("BEGIN IMMEDIATE");
  try {
    if (version < 1) db.exec(kVersion1);
    db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    db.exec("COMMIT");
  } catch (...) {
    db.exec("ROLLBACK");
    throw;
  }
}

}  // namespace vostrel::server
