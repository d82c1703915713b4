#include "store/store.hpp"

#include "store/schema.hpp"

namespace vostrel::server {

namespace {
// Each of the writer's own checkpoints syncs the log and the file while every request waits:
// rarer ones keep more answers flowing, at a log of some 2000 commits' pages at most.
constexpr std::uint64_t kCommitsPerRestart = 2000;
}  // namespace

Store::Store(const std::filesystem::path& file) : db_(file) {
  prepareDatabase(db_);
  db_.exec("PRAGMA wal_autocheckpoint = 0");
  db_.exec("PRAGMA mmap_size = 268435456; PRAGMA cache_size = -65536; PRAGMA temp_store = MEMORY");
  checkpointer_.emplace(file);
}

Store::Transaction::Transaction(Store& store) : store_(store) {
  store_.db_.prepared("BEGIN IMMEDIATE").run();
}

Store::Transaction::~Transaction() {
  if (!open_) return;
  try {
    store_.db_.prepared("ROLLBACK").run();
  } catch (const StoreError&) {
    // A failed COMMIT may already have ended the transaction; nothing is left to undo.
  }
}

void Store::Transaction::commit() {
  store_.db_.prepared("COMMIT").run();
  open_ = false;
  // The background checkpoints never catch up with a writer that keeps writing, so the log
  // would only grow; now and then one here, between two writes, finishes the little they left
  // and lets the next write start the log over from its beginning.
  if (++store_.commits_ % kCommitsPerRestart == 0) {
    store_.db_.exec("PRAGMA wal_checkpoint(PASSIVE)");
  }
}

bool Store::uuidTaken(std::string_view uuid) {
  Statement& s = db_.prepared("SELECT 1 FROM accounts WHERE uuid = ?");
  s.bind(1, uuid);
  const bool taken = s.step();
  s.reset();
  return taken;
}

std::int64_t Store::createAccount(std::string_view uuid, std::string_view deviceId,
                                  std::int64_t now) {
  Statement& s = db_.prepared(
      "INSERT INTO accounts (uuid, device_id, player, created, last_active) "
      "VALUES (?, ?, '{}', ?, ?)");
  s.bind(1, uuid).bind(2, deviceId).bind(3, now).bind(4, now).run();
  return db_.lastInsertId();
}

void Store::savePlayer(std::int64_t id, std::string_view player, std::int64_t now) {
  db_.prepared("UPDATE accounts SET player = ?, last_active = ? WHERE id = ?")
      .bind(1, player)
      .bind(2, now)
      .bind(3, id)
      .run();
}

std::optional<std::int64_t> Store::linkedAccount(std::string_view provider,
                                                 std::string_view externalId) {
  Statement& s =
      db_.prepared("SELECT account_id FROM links WHERE provider = ? AND external_id = ?");
  s.bind(1, provider).bind(2, externalId);
  if (!s.step()) return std::nullopt;
  const std::int64_t id = s.integer(0);
  s.reset();
  return id;
}

void Store::link(std::string_view provider, std::string_view externalId, std::int64_t accountId) {
  db_.prepared("INSERT INTO links (provider, external_id, account_id) VALUES (?, ?, ?)")
      .bind(1, provider)
      .bind(2, externalId)
      .bind(3, accountId)
      .run();
}

bool Store::unlink(std::string_view provider, std::string_view externalId) {
  db_.prepared("DELETE FROM links WHERE provider = ? AND external_id = ?")
      .bind(1, provider)
      .bind(2, externalId)
      .run();
  return db_.changes() > 0;
}

void Store::savePlayerOnly(std::int64_t id, std::string_view player) {
  db_.prepared("UPDATE accounts SET player = ? WHERE id = ?").bind(1, player).bind(2, id).run();
}

std::optional<std::int64_t> Store::purchaseAccount(std::string_view transactionId) {
  Statement& s = db_.prepared("SELECT account_id FROM purchases WHERE transaction_id = ?");
  s.bind(1, transactionId);
  if (!s.step()) return std::nullopt;
  const std::int64_t id = s.integer(0);
  s.reset();
  return id;
}

void Store::bookPurchase(std::int64_t accountId, std::string_view transactionId,
                         std::string_view productId, std::int64_t now) {
  db_.prepared(
         "INSERT INTO purchases (transaction_id, account_id, product_id, booked) "
         "VALUES (?, ?, ?, ?)")
      .bind(1, transactionId)
      .bind(2, accountId)
      .bind(3, productId)
      .bind(4, now)
      .run();
}

std::optional<std::string> Store::nonce(std::int64_t accountId) {
  Statement& s = db_.prepared("SELECT nonce FROM nonces WHERE account_id = ?");
  s.bind(1, accountId);
  if (!s.step()) return std::nullopt;
  std::string nonce = s.text(0);
  s.reset();
  return nonce;
}

void Store::setNonce(std::int64_t accountId, std::string_view nonce, std::int64_t now) {
  db_.prepared("INSERT OR REPLACE INTO nonces (account_id, nonce, issued) VALUES (?, ?, ?)")
      .bind(1, accountId)
      .bind(2, nonce)
      .bind(3, now)
      .run();
}

void Store::dropNonce(std::int64_t accountId) {
  db_.prepared("DELETE FROM nonces WHERE account_id = ?").bind(1, accountId).run();
}

std::optional<AnsweredRow> Store::answered(std::int64_t accountId, std::string_view requestId) {
  Statement& s = db_.prepared(
      "SELECT service, action, reply FROM kept_replies WHERE account_id = ? AND request_id = ?");
  s.bind(1, accountId).bind(2, requestId);
  if (!s.step()) return std::nullopt;
  AnsweredRow row{s.text(0), s.text(1), s.text(2)};
  s.reset();
  return row;
}

void Store::saveAnswered(std::int64_t accountId, std::string_view player, std::int64_t now,
                         const KeptReply& kept, int ringSize) {
  // One write of the account's row: the record, its activity and the count of answers, whose
  // value before this one is the reply's slot, so slots rise in the order of the answers.
  Statement& account = db_.prepared(
      "UPDATE accounts SET player = ?, last_active = ?, answered_count = answered_count + 1 "
      "WHERE id = ? RETURNING answered_count - 1");
  account.bind(1, player).bind(2, now).bind(3, accountId);
  if (!account.step()) throw StoreError("a reply kept for no account");
  const std::int64_t slot = account.integer(0);
  account.reset();
  // A row of the same request id, kept under another action, makes way; otherwise a plain
  // INSERT, which finds no row to replace without looking for one.
  if (kept.replacesOther) {
    db_.prepared("DELETE FROM kept_replies WHERE account_id = ? AND request_id = ?")
        .bind(1, accountId)
        .bind(2, kept.requestId)
        .run();
  }
  db_.prepared(
         "INSERT INTO kept_replies (account_id, slot, request_id, service, action, "
         "reply, kept_until) VALUES (?, ?, ?, ?, ?, ?, ?)")
      .bind(1, accountId)
      .bind(2, slot)
      .bind(3, kept.requestId)
      .bind(4, kept.service)
      .bind(5, kept.action)
      .bind(6, kept.reply)
      .bind(7, kept.keptUntil)
      .run();
  if (slot < ringSize) return;
  // Older than the newest ringSize, replies leave from the oldest on, up to the first still
  // inside its window: only the rows that go and one more are read, however many of a burst
  // are still kept. One whose window ends late (a client clock ahead) keeps the newer behind
  // it a little longer, never shorter.
  db_.prepared(
         "DELETE FROM kept_replies WHERE account_id = ?1 AND slot < coalesce("
         "(SELECT slot FROM kept_replies WHERE account_id = ?1 AND slot <= ?2 AND "
         "kept_until >= ?3 ORDER BY slot LIMIT 1), ?2 + 1)")
      .bind(1, accountId)
      .bind(2, slot - ringSize)
      .bind(3, now)
      .run();
}

std::int64_t Store::addMail(std::int64_t accountId, std::string_view message, std::int64_t now) {
  db_.prepared("INSERT INTO mail (account_id, message, created) VALUES (?, ?, ?)")
      .bind(1, accountId)
      .bind(2, message)
      .bind(3, now)
      .run();
  return db_.lastInsertId();
}

std::optional<MailRow> Store::mailOf(std::int64_t accountId, std::int64_t mailId) {
  Statement& s = db_.prepared("SELECT id, message FROM mail WHERE account_id = ? AND id = ?");
  s.bind(1, accountId).bind(2, mailId);
  if (!s.step()) return std::nullopt;
  MailRow row{s.integer(0), s.text(1)};
  s.reset();
  return row;
}

void Store::updateMail(std::int64_t accountId, std::int64_t mailId, std::string_view message) {
  db_.prepared("UPDATE mail SET message = ? WHERE account_id = ? AND id = ?")
      .bind(1, message)
      .bind(2, accountId)
      .bind(3, mailId)
      .run();
}

void Store::markDelivered(std::int64_t accountId, std::int64_t mailId) {
  db_.prepared("UPDATE mail SET delivered = 1 WHERE account_id = ? AND id = ?")
      .bind(1, accountId)
      .bind(2, mailId)
      .run();
}

void Store::setGlobal(std::string_view name, std::string_view value) {
  db_.prepared("INSERT OR REPLACE INTO globals (name, value) VALUES (?, ?)")
      .bind(1, name)
      .bind(2, value)
      .run();
}

}  // namespace vostrel::server
