#pragma once
// The one writer as a thread of its own: callers hand it their transactions and wait, and it
// runs them back to back under the writer lock. A lock handed from thread to thread sits idle
// each time until the next holder is scheduled; a queue the writer drains keeps it busy while
// the callers read requests and send replies beside it.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vostrel::server {

class WriterQueue {
 public:
  using Job = std::function<void()>;

  // Jobs run holding `writer`, which others may take between them.
  explicit WriterQueue(std::mutex& writer);
  // Runs the jobs already handed in, then ends the thread.
  ~WriterQueue();
  WriterQueue(const WriterQueue&) = delete;
  WriterQueue& operator=(const WriterQueue&) = delete;

  // Runs `job` on the writer thread and returns once it has, rethrowing what it threw.
  void run(Job job);

 private:
  struct Ticket;
  void drain();

  std::mutex& writer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Ticket*> queued_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace vostrel::server
