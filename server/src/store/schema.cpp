#include "store/schema.hpp"

#include <string>

#include "server/server_options.hpp"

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

// Version 2. The kept replies become a ring per account: a reply takes the slot of the oldest
// and is written over it in place, so keeping one changes the same few pages every time
// instead of adding a row at the table's end and removing one far behind it. The account
// counts its kept replies; the next one goes to that count modulo the ring's size. An older
// file's replies fill the ring from slot 0, oldest first.
constexpr std::string_view kVersion2 = R"sql(
ALTER TABLE accounts ADD COLUMN answered_count INTEGER NOT NULL DEFAULT 0;
CREATE TABLE kept_replies (
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  slot INTEGER NOT NULL,
  request_id TEXT NOT NULL,
  service TEXT NOT NULL,
  action TEXT NOT NULL,
  reply TEXT NOT NULL,
  PRIMARY KEY (account_id, slot),
  UNIQUE (account_id, request_id)
);
INSERT INTO kept_replies (account_id, slot, request_id, service, action, reply)
  SELECT account_id, MIN(total, @kept) - newest_first, request_id, service, action, reply FROM (
    SELECT *, ROW_NUMBER() OVER (PARTITION BY account_id ORDER BY seq DESC) AS newest_first,
              COUNT(*) OVER (PARTITION BY account_id) AS total
      FROM answered)
  WHERE newest_first <= @kept;
UPDATE accounts SET answered_count =
  (SELECT COUNT(*) FROM kept_replies WHERE kept_replies.account_id = accounts.id);
DROP TABLE answered;
)sql";

// Version 3. Store transactions, each booked once: a transaction id delivered again (a restore,
// a restart before the store was told it was finished) must not credit anyone a second time.
constexpr std::string_view kVersion3 = R"sql(
CREATE TABLE purchases (
  transaction_id TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  product_id TEXT NOT NULL,
  booked INTEGER NOT NULL
) WITHOUT ROWID;
)sql";

// Version 4. A kept reply also holds the time until which a copy of its request could still
// pass the clock check; until then it is kept whatever the count, so that no copy is run twice.
// Once the window has passed, the newest @kept stay. Slots stop going round a ring: each is the
// number of the answer, so the newest are the highest; the ring's rows get the numbers they
// were written under (the answer count's latest below it of the same remainder). Replies kept
// before have passed their window.
constexpr std::string_view kVersion4 = R"sql(
ALTER TABLE kept_replies ADD COLUMN kept_until INTEGER NOT NULL DEFAULT 0;
UPDATE kept_replies SET slot =
  (SELECT answered_count FROM accounts WHERE accounts.id = kept_replies.account_id) - 1 -
  (((SELECT answered_count FROM accounts WHERE accounts.id = kept_replies.account_id) - 1 - slot)
    % @kept + @kept) % @kept;
CREATE INDEX kept_replies_until ON kept_replies (account_id, kept_until);
)sql";

// Version 5. The oldest replies leave from the front of the account's slots, up to the first
// one still inside its window, read through the primary key: the index of window ends goes,
// and keeping a reply writes one tree fewer.
constexpr std::string_view kVersion5 = R"sql(
DROP INDEX kept_replies_until;
)sql";

// The statements with the ring's size written in for each @kept.
std::string withRingSize(std::string_view sql) {
  constexpr std::string_view kMark = "@kept";
  std::string out(sql);
  for (std::size_t at = out.find(kMark); at != std::string::npos; at = out.find(kMark, at)) {
    out.replace(at, kMark.size(), std::to_string(kAnsweredKept));
  }
  return out;
}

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
    if (version < 2) db.exec(withRingSize(kVersion2));
    if (version < 3) db.exec(kVersion3);
    if (version < 4) db.exec(withRingSize(kVersion4));
    if (version < 5) db.exec(kVersion5);
    db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    db.exec("COMMIT");
  } catch (...) {
    db.exec("ROLLBACK");
    throw;
  }
}

}  // namespace vostrel::server
