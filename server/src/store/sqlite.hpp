#pragma once
// A thin hold on SQLite: one connection, statements prepared once and reset after each use.
// Failures throw StoreError; the store turns them into a rolled-back action. Every connection
// opens through the VFS that writes a commit's log frames in one call (wal_batching_vfs.hpp).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vostrel::server {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Positions count from 1, as SQLite's do.
  Statement& bind(int position, std::int64_t value);
  Statement& bind(int position, std::string_view text);
  // Steps once: true while there is a row to read.
  bool step();
  // Runs to the end (for statements without rows) and resets.
  void run();
  std::int64_t integer(int column) const;
  std::string text(int column) const;
  bool isNull(int column) const;
  // Clears the bindings and the position for the next use.
  void reset();

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

class Database {
 public:
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs one or more statements without parameters.
  void exec(std::string_view sql);
  // The statement for this text, prepared the first time it is asked for and reset.
  Statement& prepared(std::string_view sql);
  // The first column of the first row of a query without parameters.
  std::optional<std::string> scalar(std::string_view sql);
  std::int64_t changes() const;
  std::int64_t lastInsertId() const;

 private:
  sqlite3* db_ = nullptr;
  std::map<std::string, std::unique_ptr<Statement>, std::less<>> statements_;
};

}  // namespace vostrel::server
