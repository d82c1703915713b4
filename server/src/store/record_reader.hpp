#pragma once
// The records' reads on one connection, shared by the writer's store and the read connections:
// the same statements, each prepared once per connection.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/sqlite.hpp"

namespace vostrel::server {

struct AccountRow {
  std::int64_t id = 0;
  std::string uuid;
  std::string player;  // the PlayerRecord as JSON text
  std::int64_t lastActive = 0;
};

struct MailRow {
  std::int64_t id = 0;
  std::string message;  // JSON text, without its id
};

class RecordReader {
 public:
  explicit RecordReader(Database& db) : db_(db) {}

  std::optional<AccountRow> account(std::int64_t id);
  // The account without its player record: what every request checks, cheaper when the
  // decoded record is at hand already.
  std::optional<AccountRow> identity(std::int64_t id);
  std::optional<std::string> playerText(std::int64_t id);
  // Not yet delivered, oldest first.
  std::vector<MailRow> undeliveredMail(std::int64_t accountId);
  std::optional<std::string> global(std::string_view name);
  // "ok", or what SQLite found wrong.
  std::string integrityCheck();

 private:
  Database& db_;
};

}  // namespace vostrel::server
