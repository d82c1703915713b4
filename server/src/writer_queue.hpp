#pragma once
// The one writer as a thread of its own: callers hand it their transactions and wait, and it
// runs them back to back under the writer lock. A lock handed from thread to thread sits idle
// each time until the next holder is scheduled; a queue the writer drains keeps it busy while
// the callers read requests and send replies beside it.
//
// Waking a sleeping caller is a system call that costs the waker several microseconds (more on
// a virtual machine, where it interrupts another processor): while more jobs wait, a second
// thread, the waker, makes those calls, so the writer only hands the job over and goes on to
// the next. The waker watches for finished jobs without sleeping while they keep coming, and
// sleeps once none has come for a little while, so an idle server costs nothing. With nothing
// left to run, the writer wakes the caller itself.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vostrel::server {

class WriterQueue {
 public:
  using Job = std::function<void()>;

  // How long the waker keeps watching after the last finished job before it sleeps.
  static constexpr auto kWatchAfterLast = std::chrono::microseconds{200};

  // Jobs run holding `writer`, which others may take between them.
  explicit WriterQueue(std::mutex& writer);
  // Runs the jobs already handed in, wakes their callers, then ends both threads.
  ~WriterQueue();
  WriterQueue(const WriterQueue&) = delete;
  WriterQueue& operator=(const WriterQueue&) = delete;

  // Runs `job` on the writer thread and returns once it has, rethrowing what it threw.
  void run(Job job);

 private:
  struct Ticket;
  void drain();
  void deliver();
  // The writer's half of a hand-over: cheap while the waker watches.
  void finished(Ticket* ticket, bool moreToRun);
  bool waiting();

  std::mutex& writer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Ticket*> queued_;
  bool stopping_ = false;

  std::mutex finishedMutex_;
  std::vector<Ticket*> finished_;
  // Counts finished jobs: what the waker watches, and sleeps on.
  std::atomic<std::uint32_t> finishedCount_{0};
  std::atomic<bool> writerDone_{false};

  std::thread writerThread_;
  std::thread wakerThread_;
};

}  // namespace vostrel::server
