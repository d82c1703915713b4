/*
 * Runs each read as a prepared statement on the connection it was given: bind the key, step, copy
 * the columns out, reset. The copy comes before the reset because the columns belong to the
 * current row, and the reset ends the read, so that the connection does not hold on to an old view
 * of the file. A missing row gives nothing, or an empty list for mail.
 */
#include "store/record_reader.hpp"

namespace vostrel::server {

std::optional<AccountRow> RecordReader::account(std::int64_t id) {
  Statement& s = db_.prepared("SELECT id, uuid, player, last_active FROM accounts WHERE id = ?");
  s.bind(1, id);
  if (!s.step()) return std::nullopt;
  AccountRow row{s.integer(0), s.text(1), s.text(2), s.integer(3)};
  s.reset();
  return row;
}

std::optional<AccountRow> RecordReader::identity(std::int64_t id) {
  Statement& s = db_.prepared("SELECT id, uuid, last_active FROM accounts WHERE id = ?");
  s.bind(1, id);
  if (!s.step()) return std::nullopt;
  // The player text stays empty here, which does not mean that the account has no record.
  AccountRow row{s.integer(0), s.text(1), {}, s.integer(2)};
  s.reset();
  return row;
}

std::optional<std::string> RecordReader::playerText(std::int64_t id) {
  Statement& s = db_.prepared("SELECT player FROM accounts WHERE id = ?");
  s.bind(1, id);
  if (!s.step()) return std::nullopt;
  std::string player = s.text(0);
  s.reset();
  return player;
}

std::vector<MailRow> RecordReader::undeliveredMail(std::int64_t accountId) {
  Statement& s = db_.prepared(
      "SELECT id, message FROM mail WHERE account_id = ? AND delivered = 0 ORDER BY id");
  s.bind(1, accountId);
  std::vector<MailRow> rows;
  while (s.step()) rows.push_back(MailRow{s.integer(0), s.text(1)});
  s.reset();
  return rows;
}

std::optional<std::string> RecordReader::global(std::string_view name) {
  Statement& s = db_.prepared("SELECT value FROM globals WHERE name = ?");
  s.bind(1, name);
  if (!s.step()) return std::nullopt;
  std::string value = s.text(0);
  s.reset();
  return value;
}

std::string RecordReader::integrityCheck() {
  return db_.scalar("PRAGMA integrity_check").value_or("no answer");
}

}  // namespace vostrel::server
