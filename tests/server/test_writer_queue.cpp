// The writer's queue: jobs from many threads run one at a time, each under the writer lock,
// and each caller gets back what its own job threw.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "writer_queue.hpp"

namespace vostrel::server {
namespace {

TEST(WriterQueue, JobsFromManyThreadsRunOneAtATimeUnderTheWriterLock) {
  constexpr int kThreads = 8;
  constexpr int kJobsEach = 300;
  std::mutex writer;
  WriterQueue queue(writer);
  int total = 0;  // plain on purpose: only ever touched by one job at a time
  std::atomic<int> inside{0};
  std::atomic<int> overlaps{0};
  std::atomic<int> unlocked{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kJobsEach; ++i) {
        queue.run([&] {
          if (inside.fetch_add(1) != 0) ++overlaps;
          if (writer.try_lock()) {
            ++unlocked;
            writer.unlock();
          }
          ++total;
          inside.fetch_sub(1);
        });
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(total, kThreads * kJobsEach);
  EXPECT_EQ(overlaps.load(), 0);
  EXPECT_EQ(unlocked.load(), 0);
  // Idle, the writer thread holds nothing: others take the lock between jobs.
  EXPECT_TRUE(writer.try_lock());
  writer.unlock();
}

TEST(WriterQueue, AThrowingJobReachesItsOwnCallerAndTheQueueGoesOn) {
  std::mutex writer;
  WriterQueue queue(writer);
  EXPECT_THROW(queue.run([] { throw std::runtime_error("no"); }), std::runtime_error);
  std::string seen;
  queue.run([&] { seen = "ran"; });
  EXPECT_EQ(seen, "ran");
}

}  // namespace
}  // namespace vostrel::server
