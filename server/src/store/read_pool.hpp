#pragma once
// Connections that only read, lent to one caller at a time: with the write-ahead log a reader
// sees the records as last committed and never waits for the writer, nor the writer for it.
// A connection is opened when every open one is lent out, and kept with its prepared
// statements for the next reader. Safe from any thread.
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "store/record_reader.hpp"
#include "store/sqlite.hpp"

namespace vostrel::server {

class ReadPool {
 public:
  // The file must exist with its schema: the store opens it first.
  explicit ReadPool(std::filesystem::path file);
  ReadPool(const ReadPool&) = delete;
  ReadPool& operator=(const ReadPool&) = delete;

  // Runs `read` with a reader of its own and returns what it returns; StoreError when no
  // connection can be opened.
  template <class Read>
  auto read(Read&& read) {
    Lease lease(*this);
    RecordReader reader(*lease.db);
    return std::forward<Read>(read)(reader);
  }

 private:
  struct Lease {
    explicit Lease(ReadPool& owner) : pool(owner), db(owner.borrow()) {}
    ~Lease() { pool.giveBack(std::move(db)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ReadPool& pool;
    std::unique_ptr<Database> db;
  };

  std::unique_ptr<Database> borrow();
  void giveBack(std::unique_ptr<Database> db);

  const std::filesystem::path file_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Database>> idle_;
};

}  // namespace vostrel::server
