// The writer's hand-over to its callers: a job that ends after the waker has stopped watching
// (the server idle a while, or one long job) still wakes its caller.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "writer_queue.hpp"

namespace vostrel::server {
namespace {

// Only a guard against a hang: a caller left asleep never comes back.
constexpr auto kHangGuard = std::chrono::seconds{20};
constexpr auto kPastTheWatch = WriterQueue::kWatchAfterLast * 20;

// Runs `job` on the queue from another thread; whether its caller came back in time.
template <class Job>
bool answered(WriterQueue& queue, Job job) {
  auto call = std::async(std::launch::async, [&] { queue.run(job); });
  return call.wait_for(kHangGuard) == std::future_status::ready;
}

TEST(WriterWakes, CallersAfterAnIdleSpellAreWoken) {
  std::mutex writer;
  WriterQueue queue(writer);
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(answered(queue, [] {})) << "round " << round;
    std::this_thread::sleep_for(kPastTheWatch);
  }
}

TEST(WriterWakes, AJobLongerThanTheWatchWakesItsCaller) {
  std::mutex writer;
  WriterQueue queue(writer);
  int ran = 0;
  ASSERT_TRUE(answered(queue, [&] {
    std::this_thread::sleep_for(kPastTheWatch);
    ++ran;
  }));
  EXPECT_EQ(ran, 1);
}

TEST(WriterWakes, JobsHandedInAsTheQueueEndsAreRunAndAnswered) {
  std::mutex writer;
  std::future<void> late;
  int ran = 0;
  {
    WriterQueue queue(writer);
    std::promise<void> started;
    late = std::async(std::launch::async, [&] {
      queue.run([&] {
        started.set_value();
        std::this_thread::sleep_for(kPastTheWatch);
        ++ran;
      });
    });
    started.get_future().wait();
  }
  ASSERT_EQ(late.wait_for(kHangGuard), std::future_status::ready);
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace vostrel::server
