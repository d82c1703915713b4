#include "writer_queue.hpp"

#include <pthread.h>

#include <exception>
#include <semaphore>
#include <utility>
#include <vector>

namespace vostrel::server {

// Lives on the caller's stack until its job has run. The writer releases `done` as its last
// touch of the ticket: one wake-up, and the caller never waits again for the queue's lock.
struct WriterQueue::Ticket {
  Job job;
  std::exception_ptr error{};
  std::binary_semaphore done{0};
};

WriterQueue::WriterQueue(std::mutex& writer) : writer_(writer), thread_([this] { drain(); }) {}

WriterQueue::~WriterQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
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
    for (Ticket* ticket : batch) {
      try {
        std::lock_guard hold(writer_);
        ticket->job();
      } catch (...) {
        ticket->error = std::current_exception();
      }
      ticket->done.release();
    }
    lock.lock();
  }
}

}  // namespace vostrel::server
