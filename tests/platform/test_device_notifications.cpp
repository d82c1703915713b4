// Local notifications on the loop clock, push registration and injected notifications.
#include <gtest/gtest.h>

#include "platform/device/launch_arguments.hpp"
#include "platform/device/notifications.hpp"
#include "platform/runtime.hpp"
#include "support/capture.hpp"

namespace platform::device {
namespace {

// Runs desktop notifications on the loop's own clock, which the tests move with advance() or
// stepFrames(), so no real waiting is involved. SetUp() attaches a listener that copies each
// delivered event into received. Scheduling, push registration and injection only queue something;
// delivery comes when the loop runs. Several tests therefore check that received is still empty
// before they move time on.
class NotificationTest : public ::testing::Test {
 protected:
  static RuntimeOptions options() {
    RuntimeOptions o;
    o.render = false;
    return o;
  }
  void SetUp() override {
    notifications.received.add([this](const NotificationEvent& e) { received.push_back(e); });
  }
  static LocalNotificationRequest reminder(std::string name, double seconds) {
    LocalNotificationRequest r;
    r.name = std::move(name);
    r.delaySeconds = seconds;
    r.alert = "Your agents are waiting";
    r.badge = 1;
    // Reads r.name, because the name parameter was moved from above and no longer has a dependable
    // value.
    r.custom = Json{{"key", r.name}};
    return r;
  }
  Runtime rt{options()};
  // Takes rt, so it must stay declared below it.
  DesktopNotifications notifications{rt, NotificationSettings{"feedc0de00112233445566778899aabbccddeeff"}};
  std::vector<NotificationEvent> received;
};

TEST_F(NotificationTest, ADueNotificationArrivesAfterItsDelayAndNotBefore) {
  // The delay counts from schedule(): set at 500 ms, the notification is due at 10500. The clock
  // reads 10490 at the first check and 10540 at the second. Counted from the start of the loop it
  // would already have arrived by the first.
  rt.advance(500);  // scheduling later than the start of the loop
  notifications.schedule(reminder("reminderDay1", 10));
  rt.advance(9990);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(notifications.scheduledNames(), std::vector<std::string>{"reminderDay1"});
  rt.advance(50);
  ASSERT_EQ(received.size(), 1u);
  const NotificationEvent& e = received[0];
  EXPECT_EQ(e.type, NotificationType::Local);
  EXPECT_EQ(e.name, "reminderDay1");
  EXPECT_EQ(e.alert, "Your agents are waiting");
  EXPECT_EQ(e.badge, 1);
  EXPECT_EQ(e.custom, Json({{"key", "reminderDay1"}}));
  EXPECT_EQ(e.applicationState, "active");
  EXPECT_TRUE(notifications.scheduledNames().empty());
  // A further minute shows that a notification fires once and does not repeat.
  rt.advance(60000);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(NotificationTest, CancelledNotificationsNeverArrive) {
  notifications.schedule(reminder("a", 10));
  notifications.schedule(reminder("b", 10));
  notifications.schedule(reminder("c", 20));
  rt.advance(5000);
  // At 5 s all three are pending. By 15 s only "b" has arrived, since "a" was cancelled and "c" is
  // due at 20 s; cancelAll() then drops "c" before its time.
  EXPECT_TRUE(notifications.cancel("a"));
  EXPECT_FALSE(notifications.cancel("a"));
  EXPECT_FALSE(notifications.cancel("never scheduled"));
  rt.advance(10000);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].name, "b");
  notifications.cancelAll();
  EXPECT_TRUE(notifications.scheduledNames().empty());
  rt.advance(60000);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(NotificationTest, SchedulingANameAgainReplacesIt) {
  notifications.schedule(reminder("reminderLoginBonus", 10));
  rt.advance(5000);
  auto later = reminder("reminderLoginBonus", 30);
  later.alert = "The roulette is ready";
  // Replaced at 5 s, so the new one is due at 35 s. At 34.9 s nothing has come, not even the first
  // one, which was due at 10 s; at 35.1 s the new text arrives, and only once.
  notifications.schedule(later);
  rt.advance(29900);
  EXPECT_TRUE(received.empty());
  rt.advance(200);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].alert, "The roulette is ready");
}

TEST_F(NotificationTest, PushRegistrationAnswersTheDevelopmentTokenAndLogsItShortened) {
  // In place before the registration, so that whatever it logs is captured.
  testing::LogCapture log;
  notifications.registerForPush();
  EXPECT_TRUE(received.empty());  // from the loop, not inside the call
  rt.stepFrames(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].type, NotificationType::RemoteRegistration);
  EXPECT_EQ(received[0].token, "feedc0de00112233445566778899aabbccddeeff");
  // These digits come from the middle of the token. The event delivers the token whole, but no log
  // line may contain this part.
  for (const auto& line : log.lines) EXPECT_EQ(line.find("00112233"), std::string::npos) << line;
}

TEST_F(NotificationTest, ALaunchingNotificationIsDeliveredFromTheLoop) {
  const auto args = parseLaunchArguments({"--notification", R"({"alert":"Match found","custom":{"m":7}})"});
  ASSERT_TRUE(args.notification);
  notifications.inject(*args.notification);
  EXPECT_TRUE(received.empty());
  rt.stepFrames(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].type, NotificationType::Remote);
  // The state set by the launch parser survives injection, while a scheduled notification that
  // falls due in the running loop says "active".
  EXPECT_EQ(received[0].applicationState, "inactive");
  EXPECT_EQ(received[0].custom, Json({{"m", 7}}));
}

TEST_F(NotificationTest, NothingArrivesOnceTheServiceIsGone) {
  std::vector<NotificationEvent> heard;
  {
    // Ends with the inner block while a timer and a registration are both pending. heard is
    // declared outside, so it can still be read afterwards.
    DesktopNotifications local(rt);
    local.received.add([&](const NotificationEvent& e) { heard.push_back(e); });
    local.schedule(reminder("x", 1));
    local.registerForPush();
  }
  // Goes past the 1 s delay, so the timer would have fired had it outlived the service.
  rt.advance(2000);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace platform::device
