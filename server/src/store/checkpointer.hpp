#pragma once
// Folds the write-ahead log back into the database file from a thread of its own, on a
// connection of its own, so that the writer never waits for it: a commit only appends to the
// log. A passive checkpoint never blocks the writer; it runs every little while as long as the
// store is open, and once more at the end.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace vostrel::server {

class Checkpointer {
 public:
  explicit Checkpointer(std::filesystem::path file);
  ~Checkpointer();
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

 private:
  void run();

  std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace vostrel::server
