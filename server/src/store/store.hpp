#pragma once
// The server's records in one SQLite file: accounts with their player record, game-network
// links, the outstanding nonce, the answered request ids with their replies, the mailbox, the
// booked store transactions and the globals. The writer's one connection; the caller holds the
// one lock around every use, and changes happen inside a Transaction. Reads that need not see
// the writer's open transaction go through a ReadPool instead.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/checkpointer.hpp"
#include "store/record_reader.hpp"
#include "store/sqlite.hpp"

namespace vostrel::server {

struct AnsweredRow {
  std::string service;
  std::string action;
  std::string reply;  // JSON text
};

struct KeptReply {
  std::string_view requestId;
  std::string_view service;
  std::string_view action;
  std::string_view reply;  // JSON text
  // Until then (server ms) a copy of the request could pass the clock check.
  std::int64_t keptUntil = 0;
  // A reply of the same request id is kept under another service or action.
  bool replacesOther = false;
};

class Store {
 public:
  // Opens or makes the file; throws StoreError when it cannot be used.
  explicit Store(const std::filesystem::path& file);

  // BEGIN IMMEDIATE: the write lock is taken at once, so nothing inside can fail for a writer
  // that came between.
  class Transaction {
   public:
    explicit Transaction(Store& store);
    ~Transaction();  // rolls back unless committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

   private:
    Store& store_;
    bool open_ = true;
  };

  // The reads, inside the writer's transaction when one is open.
  RecordReader reader() { return RecordReader(db_); }
  std::optional<AccountRow> account(std::int64_t id) { return reader().account(id); }
  std::optional<AccountRow> identity(std::int64_t id) { return reader().identity(id); }
  std::optional<std::string> playerText(std::int64_t id) { return reader().playerText(id); }
  bool uuidTaken(std::string_view uuid);
  // A new account with an empty record; its id (from 1 up).
  std::int64_t createAccount(std::string_view uuid, std::string_view deviceId, std::int64_t now);
  // The record and the account's last activity.
  void savePlayer(std::int64_t id, std::string_view player, std::int64_t now);

  std::optional<std::int64_t> linkedAccount(std::string_view provider, std::string_view externalId);
  void link(std::string_view provider, std::string_view externalId, std::int64_t accountId);
  // Removes the link; whether there was one.
  bool unlink(std::string_view provider, std::string_view externalId);
  // Another account's record, its last activity left as it was.
  void savePlayerOnly(std::int64_t id, std::string_view player);

  std::optional<std::string> nonce(std::int64_t accountId);
  void setNonce(std::int64_t accountId, std::string_view nonce, std::int64_t now);
  void dropNonce(std::int64_t accountId);

  std::optional<AnsweredRow> answered(std::int64_t accountId, std::string_view requestId);
  // An answered request: the record, the account's last activity, and the reply kept under
  // the request id (replacing one of the same id when `replacesOther`). Every reply stays
  // until its `keptUntil`; past that, replies leave oldest first down to the account's newest
  // `ringSize`, stopping at the first one still inside its window.
  void saveAnswered(std::int64_t accountId, std::string_view player, std::int64_t now,
                    const KeptReply& kept, int ringSize);

  std::int64_t addMail(std::int64_t accountId, std::string_view message, std::int64_t now);
  std::vector<MailRow> undeliveredMail(std::int64_t accountId) {
    return reader().undeliveredMail(accountId);
  }
  // One message of the account's mailbox, delivered or not; nothing for another's.
  std::optional<MailRow> mailOf(std::int64_t accountId, std::int64_t mailId);
  // Rewrites a message of the account's own mailbox.
  void updateMail(std::int64_t accountId, std::int64_t mailId, std::string_view message);
  void markDelivered(std::int64_t accountId, std::int64_t mailId);

  // The account a store transaction id is booked for; nothing when it is not booked.
  std::optional<std::int64_t> purchaseAccount(std::string_view transactionId);
  void bookPurchase(std::int64_t accountId, std::string_view transactionId,
                    std::string_view productId, std::int64_t now);

  std::optional<std::string> global(std::string_view name) { return reader().global(name); }
  void setGlobal(std::string_view name, std::string_view value);

 private:
  Database db_;
  std::uint64_t commits_ = 0;
  // After the connection, so that it ends first and makes the last checkpoint.
  std::optional<Checkpointer> checkpointer_;
};

}  // namespace vostrel::server
