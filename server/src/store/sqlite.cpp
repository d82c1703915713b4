/*
 * Wraps SQLite's C calls so that failures in opening, preparing, binding, stepping and exec
 * surface as StoreError. A Database keeps one Statement per SQL text; callers take it from
 * prepared(), bind, then step and read columns, or call run(). Column reads are valid only after a
 * step() that returned true and before the next step or reset.
 */
#include "store/sqlite.hpp"

#include <sqlite3.h>

#include <climits>

#include "store/wal_batching_vfs.hpp"

namespace vostrel::server {

namespace {

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
  throw StoreError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sql.size() > INT_MAX ||
      sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
          SQLITE_OK) {
    fail(db, "prepare");
  }
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::bind(int position, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, position, value) != SQLITE_OK) fail(db_, "bind");
  return *this;
}

Statement& Statement::bind(int position, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view may end before step().
  if (sqlite3_bind_text64(statement_, position, text.data(), text.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8) != SQLITE_OK) {
    fail(db_, "bind");
  }
  return *this;
}

bool Statement::step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  fail(db_, "step");
}

void Statement::run() {
  while (step()) {
  }
  reset();
}

std::int64_t Statement::integer(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string Statement::text(int column) const {
  // The text call comes first: it may convert the value to UTF-8, and the byte count must be of
  // that form. NULL reads as an empty string.
  const auto* bytes = sqlite3_column_text(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size))
               : std::string();
}

bool Statement::isNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

void Statement::reset() {
  sqlite3_reset(statement_);
  // sqlite3_reset alone keeps the old bindings.
  sqlite3_clear_bindings(statement_);
}

Database::Database(const std::filesystem::path& file) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, walBatchingVfs()) != SQLITE_OK) {
    // SQLite usually leaves a handle even when opening fails; its message must be copied before
    // the close frees it.
    const std::string message = "open " + file.string() + ": " +
                                (db_ ? sqlite3_errmsg(db_) : std::string("out of memory"));
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError(message);
  }
  sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() {
  // Statements are finalized first, as sqlite3_close refuses a connection that still has some.
  statements_.clear();
  sqlite3_close(db_);
}

void Database::exec(std::string_view sql) {
  // sqlite3_exec needs a terminating null, which a view doesn't promise.
  const std::string text(sql);
  char* error = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw StoreError("exec: " + message);
  }
}

Statement& Database::prepared(std::string_view sql) {
  auto it = statements_.find(sql);
  if (it == statements_.end()) {
    it = statements_.emplace(std::string(sql), std::make_unique<Statement>(db_, sql)).first;
  }
  // Covers callers that stopped early, such as a lookup returning on no row. The same text yields
  // the same Statement, so asking again ends a read still under way.
  it->second->reset();
  return *it->second;
}

std::optional<std::string> Database::scalar(std::string_view sql) {
  Statement statement(db_, sql);
  if (!statement.step()) return std::nullopt;
  return statement.text(0);
}

std::int64_t Database::changes() const { return sqlite3_changes64(db_); }

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

}  // namespace vostrel::server
