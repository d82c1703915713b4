#include "store/read_pool.hpp"

#include <string>

namespace vostrel::server {

namespace {
// A checkpoint or a schema change may hold the file a moment.
constexpr int kBusyTimeoutMs = 5000;
}  // namespace

ReadPool::ReadPool(std::filesystem::path file) : file_(std::move(file)) {}

std::unique_ptr<Database> ReadPool::borrow() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<Database> db = std::move(idle_.back());
      idle_.pop_back();
      return db;
    }
  }
  auto db = std::make_unique<Database>(file_);
  db->exec("PRAGMA busy_timeout = " + std::to_string(kBusyTimeoutMs));
  // A slip in a reader's statement must not become a write beside the writer's.
  db->exec("PRAGMA query_only = ON");
  return db;
}

void ReadPool::giveBack(std::unique_ptr<Database> db) {
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(db));
}

}  // namespace vostrel::server
