#include "writer_queue.hpp"

#include <pthread.h>

#include <exception>
#include <semaphore>
#include <utility>

namespace vostrel::server {

namespace {
// Checks of the clock while watching: one in so many looks at the count.
constexpr int kLooksPerClockRead = 64;

void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}
}  // namespace

// Lives on the caller's stack until its job has run. Whoever wakes the caller, the writer or
// the waker, releases `done` as its last touch of the ticket.
struct WriterQueue::Ticket {
  Job job;
  std::exception_ptr error{};
  std::binary_semaphore done{0};
};

WriterQueue::WriterQueue(std::mutex& writer)
    : writer_(writer), writerThread_([this] { drain(); }), wakerThread_([this] { deliver(); }) {}

WriterQueue::~WriterQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  writerThread_.join();
  writerDone_.store(true);
  finishedCount_.fetch_add(1);
  finishedCount_.notify_one();
  wakerThread_.join();
}

void WriterQueue::run(Job job) {
  Ticket ticket{.job = std::move(job)};
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(&ticket);
  }
  wake_.notify_one();
  ticket.done.acquire();
  if (ticket.error) std::rethrow_exception(ticket.error);
}

void WriterQueue::finished(Ticket* ticket, bool moreToRun) {
  // With nothing else to run, the writer's own call costs nothing and wakes the caller soonest.
  // Otherwise the waker takes it: a sleeping waker costs the writer one call to wake it, no
  // more than waking the caller would, and it then watches while more jobs finish.
  if (!moreToRun) {
    ticket->done.release();
    return;
  }
  {
    std::lock_guard lock(finishedMutex_);
    finished_.push_back(ticket);
  }
  // A system call only when the waker sleeps.
  finishedCount_.fetch_add(1, std::memory_order_release);
  finishedCount_.notify_one();
}

bool WriterQueue::waiting() {
  std::lock_guard lock(mutex_);
  return !queued_.empty();
}

void WriterQueue::drain() {
  // Named, so that a profile tells the one writer apart from the request threads.
  pthread_setname_np(pthread_self(), "store-writer");
  std::vector<Ticket*> batch;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) return;
    batch.assign(queued_.begin(), queued_.end());
    queued_.clear();
    lock.unlock();
    for (std::size_t i = 0; i < batch.size(); ++i) {
      Ticket* ticket = batch[i];
      try {
        std::lock_guard hold(writer_);
        ticket->job();
      } catch (...) {
        ticket->error = std::current_exception();
      }
      finished(ticket, i + 1 < batch.size() || waiting());
    }
    lock.lock();
  }
}

void WriterQueue::deliver() {
  pthread_setname_np(pthread_self(), "store-waker");
  std::vector<Ticket*> batch;
  while (true) {
    const std::uint32_t seen = finishedCount_.load(std::memory_order_acquire);
    {
      std::lock_guard lock(finishedMutex_);
      batch.swap(finished_);
    }
    for (Ticket* ticket : batch) ticket->done.release();
    const bool delivered = !batch.empty();
    batch.clear();
    if (delivered) continue;
    if (writerDone_.load()) return;
    // Watch for the next finished job for a while, then sleep until one comes. Now and then the
    // watch gives its processor to whatever else is ready to run on it.
    const auto since = std::chrono::steady_clock::now();
    bool came = false;
    for (int look = 1; !came; ++look) {
      came = finishedCount_.load(std::memory_order_acquire) != seen;
      if (came || look % kLooksPerClockRead != 0) {
        relax();
        continue;
      }
      if (std::chrono::steady_clock::now() - since > kWatchAfterLast) break;
      std::this_thread::yield();
    }
    if (!came) finishedCount_.wait(seen, std::memory_order_acquire);
  }
}

}  // namespace vostrel::server
