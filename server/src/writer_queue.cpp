#include "writer_queue.hpp"

#include <exception>
#include <utility>
#include <vector>

namespace vostrel::server {

// Lives on the caller's stack until its job has run. `done` is set and signalled under the
// queue's lock, so the caller cannot see it and return before the writer is through with it.
struct WriterQueue::Ticket {
  Job job;
  std::exception_ptr error{};
  bool done = false;
  std::condition_variable signal{};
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
  {
    std::unique_lock lock(mutex_);
    ticket.signal.wait(lock, [&ticket] { return ticket.done; });
  }
  if (ticket.error) std::rethrow_exception(ticket.error);
}

void WriterQueue::drain() {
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
      std::lock_guard finished(mutex_);
      ticket->done = true;
      ticket->signal.notify_one();
    }
    lock.lock();
  }
}

}  // namespace vostrel::server
