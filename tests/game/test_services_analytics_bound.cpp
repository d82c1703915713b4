// The analytics queue keeps the newest events only, so a device that cannot reach the endpoint
// for days does not grow it without end; each run of drops says so once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/capture.hpp"
#include "test_services_analytics_fixture.hpp"

namespace vostrel::dorvex {
namespace {

using platform::Json;

constexpr int kBound = static_cast<int>(AnalyticsQueue::kMaxEntries);

class AnalyticsBound : public testing::AnalyticsTest {
 protected:
  std::vector<std::string> dropWarnings() const {
    std::vector<std::string> found;
    for (const std::string& line : warnings.lines) {
      if (line.find("dropping") != std::string::npos) found.push_back(line);
    }
    return found;
  }
  std::string first() const { return analytics->queue().entries().front().name; }
  std::string last() const { return analytics->queue().entries().back().name; }

  platform::testing::LogCapture warnings{"WARN"};
};

TEST_F(AnalyticsBound, KeepsTheNewestEventsAndWarnsOncePerRunOfDrops) {
  start();
  logDesigns(1, kBound);
  EXPECT_TRUE(dropWarnings().empty()) << "a full queue has dropped nothing yet";
  logDesigns(kBound + 1, kBound + 3);
  ASSERT_EQ(analytics->queue().size(), AnalyticsQueue::kMaxEntries);
  EXPECT_EQ(first(), "design:event:4");
  EXPECT_EQ(last(), "design:event:" + std::to_string(kBound + 3));
  EXPECT_EQ(dropWarnings().size(), 1u);

  // Delivered: the queue has room again, and the next overflow is a run of its own.
  transport->enqueue({.status = 200});
  analytics->upload();
  runtime.stepFrames(2);
  ASSERT_TRUE(analytics->queue().empty());
  logDesigns(1, kBound + 1);
  EXPECT_EQ(first(), "design:event:2");
  EXPECT_EQ(dropWarnings().size(), 2u);
}

// An upload carries a full queue; events that arrive before its reply push out the oldest of
// what it carried. A delivered reply leaves exactly the newcomers; any other keeps the newest.
TEST_F(AnalyticsBound, AReplyRemovesOnlyWhatItCarriedOfWhatIsLeft) {
  struct Case {
    const char* name;
    platform::FakeReply reply;
    std::size_t left;
    const char* firstLeft;
  };
  const std::string newest = std::to_string(kBound + 10);
  const Case cases[] = {
      {"delivered", {.status = 200, .delayMs = 500}, 10, "design:event:5001"},
      {"500", {.status = 500, .delayMs = 500}, AnalyticsQueue::kMaxEntries, "design:event:11"},
      {"network failure",
       {.delayMs = 500, .failure = platform::HttpError::Network},
       AnalyticsQueue::kMaxEntries,
       "design:event:11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (void)storage.clear(DesktopAnalytics::kStorageKey);
    remake();
    start();
    transport->enqueue(c.reply);
    logDesigns(1, kBound);
    analytics->upload();
    runtime.stepFrames(1);
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(uploads()[0]["log"].size(), AnalyticsQueue::kMaxEntries);
    logDesigns(kBound + 1, kBound + 10);
    runtime.advance(1000);
    ASSERT_EQ(analytics->queue().size(), c.left);
    EXPECT_EQ(first(), c.firstLeft);
    EXPECT_EQ(last(), "design:event:" + newest);
  }
}

TEST_F(AnalyticsBound, AStoredQueueOverTheBoundLoadsItsNewestEvents) {
  Json log = Json::array();
  for (int i = 1; i <= kBound + 5; ++i) {
    log.push_back(Json::array({"design:stored:" + std::to_string(i), Json::object()}));
  }
  ASSERT_TRUE(storage.save(DesktopAnalytics::kStorageKey, log).ok());
  start();
  ASSERT_EQ(analytics->queue().size(), AnalyticsQueue::kMaxEntries);
  EXPECT_EQ(first(), "design:stored:6");
  EXPECT_EQ(dropWarnings().size(), 1u);
}

}  // namespace
}  // namespace vostrel::dorvex
