#include "render/worker_pool.hpp"

#include <immintrin.h>

#include <algorithm>
#include <chrono>

namespace platform {

namespace {
// How long a worker done with its work watches for the next before it sleeps: longer than the
// drawing a frame does between two pieces of work, far shorter than a frame.
constexpr std::chrono::microseconds kWatch{300};

// Spins until `done()` or kWatch has passed, so that a wait soon over needs no sleep and wake.
template <class Done>
void watch(const Done& done) {
  const auto until = std::chrono::steady_clock::now() + kWatch;
  while (!done() && std::chrono::steady_clock::now() < until) _mm_pause();
}
}  // namespace

int WorkerPool::defaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 8u));
}

WorkerPool::WorkerPool(int threads) {
  for (int part = 1; part < threads; ++part) workers_.emplace_back([this] { loop(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  start_.notify_all();
  for (auto& worker : workers_) worker.join();
}

void WorkerPool::take(const std::function<void(int)>& work, int items) {
  for (int item = next_.fetch_add(1, std::memory_order_relaxed); item < items;
       item = next_.fetch_add(1, std::memory_order_relaxed)) {
    work(item);
  }
}

void WorkerPool::run(int items, const std::function<void(int)>& work, int threads) {
  if (items <= 0) return;
  const int all = parts();
  const int helpers = std::min(threads > 0 ? std::min(threads, all) : all, items) - 1;
  if (helpers <= 0) {
    for (int item = 0; item < items; ++item) work(item);
    return;
  }
  int sleepersToWake = 0;
  {
    std::lock_guard lock(mutex_);
    work_ = &work;
    items_ = items;
    openings_ = helpers;
    next_.store(0, std::memory_order_relaxed);
    ++generation_;
    published_.store(generation_, std::memory_order_release);
    // Workers watching join without a wake; each one asleep costs the kernel's wake-up.
    sleepersToWake = std::max(0, helpers - watching_);
  }
  if (sleepersToWake >= all - 1) {
    start_.notify_all();
  } else {
    for (int k = 0; k < sleepersToWake; ++k) start_.notify_one();
  }
  take(work, items);
  // Every item is taken: a worker that wakes from now on stays out, and those inside finish,
  // watched for a while before the wait sleeps.
  std::unique_lock lock(mutex_);
  work_ = nullptr;
  lock.unlock();
  watch([this] { return busy_.load(std::memory_order_acquire) == 0; });
  lock.lock();
  done_.wait(lock, [this] { return busy_.load(std::memory_order_relaxed) == 0; });
}

void WorkerPool::loop() {
  std::uint64_t seen = 0;
  const auto joinable = [&] { return work_ && generation_ != seen && openings_ > 0; };
  std::unique_lock lock(mutex_);
  for (;;) {
    start_.wait(lock, [&] { return stopping_ || joinable(); });
    if (stopping_) return;
    // Works, then watches for the next piece; joins it without sleeping when it comes in time.
    bool joined = true;
    while (joined) {
      seen = generation_;
      const std::function<void(int)>* work = work_;
      const int items = items_;
      --openings_;
      ++busy_;
      lock.unlock();
      take(*work, items);
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
      ++watching_;
      lock.unlock();
      const auto until = std::chrono::steady_clock::now() + kWatch;
      for (;;) {
        while (published_.load(std::memory_order_acquire) == seen &&
               std::chrono::steady_clock::now() < until) {
          _mm_pause();
        }
        lock.lock();
        if (stopping_) return;
        if (joinable()) break;
        // Work it came too late for (every opening taken) is no reason to sleep.
        seen = generation_;
        if (std::chrono::steady_clock::now() >= until) {
          joined = false;
          break;
        }
        lock.unlock();
      }
      --watching_;
    }
  }
}

}  // namespace platform
