// The worker pool: every item done once, by no more threads than a run allows.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "render/worker_pool.hpp"

namespace platform {
namespace {

// Runs `items` items with at most `threads` threads: how often each item ran, and how many
// threads ran them.
struct Tally {
  std::vector<int> runs;
  std::size_t threads = 0;
};
Tally runOnce(WorkerPool& pool, int items, int threads) {
  std::vector<std::atomic<int>> counts(static_cast<std::size_t>(items));
  std::mutex mutex;
  std::set<std::thread::id> ids;
  pool.run(items, [&](int item) {
    counts[static_cast<std::size_t>(item)].fetch_add(1);
    std::lock_guard lock(mutex);
    ids.insert(std::this_thread::get_id());
  }, threads);
  Tally tally;
  for (auto& c : counts) tally.runs.push_back(c.load());
  tally.threads = ids.size();
  return tally;
}

// Capped runs between whole ones, again and again: a worker left out of one run must still
// join the next, and none joins a run past its cap.
TEST(WorkerPool, EachItemRunsOnceOnNoMoreThreadsThanAllowed) {
  WorkerPool pool(6);
  const std::vector<int> everyOnce(40, 1);
  for (int round = 0; round < 200; ++round) {
    for (const int cap : {1, 2, 4, 0}) {
      SCOPED_TRACE(testing::Message() << "round " << round << " cap " << cap);
      const Tally t = runOnce(pool, 40, cap);
      ASSERT_EQ(t.runs, everyOnce);
      ASSERT_LE(t.threads, static_cast<std::size_t>(cap == 0 ? 6 : cap));
    }
  }
}

// Items that each wait for all the others, so that every thread must join: whether its
// workers are asleep (the last run long past) or still watching for work (the last run just
// over), a run wakes all it needs.
TEST(WorkerPool, EveryWorkerJoinsWhetherAsleepOrWatching) {
  constexpr int kThreads = 6;
  WorkerPool pool(kThreads);
  for (const int pauseMs : {0, 5, 0, 0, 5}) {
    SCOPED_TRACE(testing::Message() << "after a pause of " << pauseMs << " ms");
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    std::atomic<int> arrived{0};
    std::mutex mutex;
    std::set<std::thread::id> ids;
    pool.run(kThreads, [&](int) {
      {
        std::lock_guard lock(mutex);
        ids.insert(std::this_thread::get_id());
      }
      arrived.fetch_add(1);
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      while (arrived.load() < kThreads && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
      }
    });
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kThreads));
  }
}

TEST(WorkerPool, ACapOfOneRunsOnTheCallingThread) {
  WorkerPool pool(4);
  std::set<std::thread::id> ids;
  pool.run(10, [&](int) { ids.insert(std::this_thread::get_id()); }, 1);
  EXPECT_EQ(ids, std::set<std::thread::id>{std::this_thread::get_id()});
}

}  // namespace
}  // namespace platform
