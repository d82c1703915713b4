// The task queue and the reminders: deep links checked before they open anything, a task
// kept until its overlay closes, one pass at a time, and due reminders queued once.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/task_queue.hpp"
#include "platform/device/notifications.hpp"
#include "platform/runtime.hpp"
#include "services/analytics.hpp"
#include "support/runtime_options.hpp"

namespace vostrel {
namespace {

using platform::Json;

// One call to open an overlay, as the queue made it; its closer goes into a separate list at the
// same moment.
struct Opened {
  std::string overlay;
  Json params;
};

class TaskQueueTest : public ::testing::Test {
 protected:
  Json urlTask(const std::string& api, const std::string& data) {
    return Json{{"type", "url"}, {"data", {{"api", api}, {"data", data}}}};
  }
  // Closes the overlay opened last.
  void closeOverlay() {
    // The closer is taken off the list before it is called, because closing may let the queue go
    // on and open another overlay, which adds to this same list.
    ASSERT_FALSE(closers.empty());
    auto close = std::move(closers.back());
    closers.pop_back();
    close();
  }
  // Finds the part anywhere in the name and returns the whole name, "design:" included.
  std::vector<std::string> analyticsWith(std::string_view part) const {
    std::vector<std::string> found;
    for (const std::string& name : analytics.names()) {
      if (name.find(part) != std::string::npos) found.push_back(name);
    }
    return found;
  }

  // The order matters from here on: the device is built on the runtime, and the queue, which
  // borrows the device, the analytics, the clock and both lists, comes last.
  platform::Runtime rt{platform::testing::logicOnly()};
  platform::device::DesktopNotifications device{rt};
  dorvex::RecordingAnalytics analytics;
  // The queue's clock in milliseconds. It stands still until a test moves it by hand.
  std::int64_t nowMs = 1'766'258'616'000;
  std::vector<Opened> opened;
  std::vector<std::function<void()>> closers;
  TaskQueue queue{{.analytics = analytics,
                   .notifications = device,
                   .now = [this] { return nowMs; },
                   .showOverlay = [this](const std::string& overlay, Json params,
                                         std::function<void()> onClosed) {
                     // Nothing closes by itself: the overlay counts as open until a test calls
                     // closeOverlay().
                     opened.push_back({overlay, std::move(params)});
                     closers.push_back(std::move(onClosed));
                   }}};
};

struct LinkCase {
  const char* api;
  const char* data;
  const char* overlay;  // "" when nothing opens
  // The name of the parameter that carries the link's data into the overlay.
  const char* field;
  const char* logged;
};

// The table tries the edges of the check. A profile of 12 digits opens and one of 13 does not, nor
// does "12a". A coupon may hold letters, digits, "_" and "-", but an empty one, one with "/" or
// "." in it and one of 33 characters are refused.
TEST_F(TaskQueueTest, DeepLinksOpenOnlyWhatTheyNameRightly) {
  const LinkCase cases[] = {
      {"coupon", "SPRING_2026-x", "supportCoupon", "couponId", "flow:onurl:open:coupon"},
      {"profile", "123456789012", "alliesAdd", "allyId", "flow:onurl:open:profile"},
      {"match", "anything", "", "", "flow:onurl:open:match"},
      {"shop", "1", "", "", "flow:onurl:unknown:shop"},
      {"coupon", "", "", "", "flow:onurl:unknown:coupon"},
      {"coupon", "ABC/../x", "", "", "flow:onurl:unknown:coupon"},
      {"coupon", "A23456789012345678901234567890123", "", "", "flow:onurl:unknown:coupon"},
      {"profile", "12a", "", "", "flow:onurl:unknown:profile"},
      {"profile", "1234567890123", "", "", "flow:onurl:unknown:profile"},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(std::string(c.api) + " " + c.data);
    // The lists are emptied together, so the first entry in each belongs to the same overlay.
    opened.clear();
    closers.clear();
    analytics.clear();
    queue.addTask(urlTask(c.api, c.data));
    bool passDone = false;
    queue.processTasks([&] { passDone = true; });
    // Compared as a string, since two plain char pointers would be compared by address.
    if (std::string(c.overlay).empty()) {
      EXPECT_TRUE(opened.empty());
      EXPECT_TRUE(passDone) << "consumed at once";
    } else {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0].overlay, c.overlay);
      EXPECT_EQ(opened[0].params, (Json{{c.field, c.data}}));
      // The pass is not done while the overlay is open, and its task is still counted; closing it
      // ends both within the same call.
      EXPECT_FALSE(passDone);
      EXPECT_EQ(queue.countTasks(), 1) << "queued until the overlay closes";
      closeOverlay();
      EXPECT_TRUE(passDone);
    }
    EXPECT_EQ(queue.countTasks(), 0);
    // Exactly one event for each link: a known name with bad data is logged as unknown, just like
    // an unknown name.
    EXPECT_EQ(analyticsWith("onurl:"), (std::vector<std::string>{"design:" + std::string(c.logged)}));
  }
}

// Three tasks, none of which holds up the pass: the first removes the record its key names, the
// second has no key and logs the error, and the third has an unknown type and is dropped without
// an error event.
TEST_F(TaskQueueTest, NotificationTasksForgetTheirRecordOrLogTheMissingKey) {
  // Scheduling creates the record that the first task must remove; without it the check for its
  // absence would prove nothing.
  queue.scheduleNotification("reminderDay1", "Come back", 86400, Json{{"type", "day"}});
  queue.addTask({{"type", "notification"}, {"data", {{"custom", {{"key", "reminderDay1"}}}}}});
  queue.addTask({{"type", "notification"}, {"data", {{"alert", "no key"}}}});
  queue.addTask({{"type", "somethingElse"}});
  bool done = false;
  queue.processTasks([&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(queue.countTasks(), 0);
  EXPECT_FALSE(queue.notificationRecords().contains("reminderDay1"));
  EXPECT_EQ(analyticsWith("notification:process"),
            (std::vector<std::string>{"design:notification:process:error"}));
}

TEST_F(TaskQueueTest, ASecondPassWhileOneRunsAnswersAtOnceAndLeavesTheQueue) {
  queue.addTask(urlTask("coupon", "ABC"));
  queue.addTask(urlTask("match", ""));
  bool first = false;
  queue.processTasks([&] { first = true; });
  ASSERT_EQ(opened.size(), 1u);
  bool second = false;
  queue.processTasks([&] { second = true; });
  EXPECT_TRUE(second);
  // Two tasks remain: the coupon, kept while its overlay is open, and the match link waiting
  // behind it. The second call is answered but takes neither.
  EXPECT_EQ(queue.countTasks(), 2);
  EXPECT_EQ(opened.size(), 1u) << "no second overlay";
  closeOverlay();
  // Closing resumes the first pass, which uses up the match link and only then calls back, so its
  // answer covers both tasks.
  EXPECT_TRUE(first);
  EXPECT_EQ(queue.countTasks(), 0) << "the running pass went on to the match link";
}

// The delay is in seconds and the clock in milliseconds. At 59 s nothing is due; at 61 s the bonus
// is queued, and neither the repeated call nor the one at 121 s adds it again.
TEST_F(TaskQueueTest, ATypedReminderBecomesOneTaskWhenDueAndAnUntypedOneNever) {
  queue.scheduleNotification("reminderLoginBonus", "Bonus!", 60, Json{{"type", "bonus"}});
  queue.scheduleNotification("debug notification", "Hi", 60);
  // Typed or not, both reach the device; the type decides only whether a task follows.
  EXPECT_EQ(device.scheduledNames().size(), 2u);
  nowMs += 59'000;
  queue.queueDueNotifications();
  EXPECT_EQ(queue.countTasks(), 0);
  nowMs += 2'000;
  queue.queueDueNotifications();
  queue.queueDueNotifications();
  nowMs += 60'000;
  queue.queueDueNotifications();
  ASSERT_EQ(queue.countTasks(), 1) << "once, and only the typed one";
  // The task carries just the key, in the same nested form that the notification test above feeds
  // to the queue.
  EXPECT_EQ(queue.tasks()[0],
            (Json{{"type", "notification"}, {"data", {{"custom", {{"key", "reminderLoginBonus"}}}}}}));
  queue.cancelAllNotifications();
  EXPECT_TRUE(device.scheduledNames().empty());
  // The records end as an empty object, not as null.
  EXPECT_EQ(queue.notificationRecords(), Json::object());
}

TEST_F(TaskQueueTest, SchedulingAKeyAgainKeepsOneRecordWithTheLaterStart) {
  queue.scheduleNotification("reminderDay1", "a", 86400);
  nowMs += 5000;
  queue.scheduleNotification("reminderDay1", "b", 86400);
  ASSERT_EQ(queue.notificationRecords().size(), 1u);
  // The start is the clock's time at the second call, 5000 ms after the first, so the later
  // schedule replaces the earlier one.
  EXPECT_EQ(queue.notificationRecords()["reminderDay1"]["start"], nowMs);
}

}  // namespace
}  // namespace vostrel
