#include "store/checkpointer.hpp"

#include <chrono>

#include "store/sqlite.hpp"

namespace vostrel::server {

namespace {
constexpr auto kEvery = std::chrono::milliseconds{10};
}  // namespace

Checkpointer::Checkpointer(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { run(); }) {}

Checkpointer::~Checkpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void Checkpointer::run() {
  try {
    Database db(file_);
    db.exec("PRAGMA busy_timeout = 1000");
    std::unique_lock lock(mutex_);
    while (true) {
      const bool last = wake_.wait_for(lock, kEvery, [this] { return stopping_; });
      lock.unlock();
      db.exec("PRAGMA wal_checkpoint(PASSIVE)");
      lock.lock();
      if (last) return;
    }
  } catch (const StoreError&) {
    // The log is folded back when the next connection opens the file; nothing is lost.
  }
}

}  // namespace vostrel::server
