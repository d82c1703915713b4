// Launch arguments (`--url`, `--notification`) and the JSON form of notifications.
#include <gtest/gtest.h>

#include "platform/device/launch_arguments.hpp"

namespace platform::device {
namespace {

// Feeds argument lists to parseLaunchArguments() and checks the link, notification, leftover
// arguments and errors that come out, then takes notifications to JSON and back. Each table row
// holds the arguments and the outputs expected from them. The parser collects problems as texts in
// its result and keeps the arguments that were good, so a row can expect a value and an error
// together.
struct LaunchCase {
  std::vector<std::string> args;
  std::optional<std::string> url;
  // Absent means that no notification was parsed; an empty string means that one was parsed
  // without an alert, as from {}.
  std::optional<std::string> notificationAlert;  // the parsed notification's alert
  std::vector<std::string> unused;
  std::size_t errors;
  // Looked for inside the first error only, and ignored when the row expects none.
  std::string errorContains;
};

TEST(LaunchArguments, ParsesLinksNotificationsAndErrors) {
  // An option name is not taken as a value: in "--url --notification {}" the link is reported as
  // missing and the notification is still parsed. When --url is given twice, the first link stays
  // and the second becomes an error. Unknown arguments are handed back in their order.
  const LaunchCase cases[] = {
      {{}, std::nullopt, std::nullopt, {}, 0, ""},
      {{"--url", "drvo://coupon/ABC"}, "drvo://coupon/ABC", std::nullopt, {}, 0, ""},
      {{"--notification", R"({"alert":"Hi","custom":{"key":"reminderDay1"}})"}, std::nullopt, "Hi", {}, 0, ""},
      {{"--fullscreen", "--url", "drvo://profile/12345", "x"}, "drvo://profile/12345", std::nullopt,
       {"--fullscreen", "x"}, 0, ""},
      {{"--url"}, std::nullopt, std::nullopt, {}, 1, "--url needs a value"},
      {{"--url", ""}, std::nullopt, std::nullopt, {}, 1, "--url needs a value"},
      {{"--notification"}, std::nullopt, std::nullopt, {}, 1, "--notification needs a value"},
      {{"--url", "--notification", "{}"}, std::nullopt, "", {}, 1, "--url needs a value"},
      {{"--notification", "{\"alert\":"}, std::nullopt, std::nullopt, {}, 1, "is not JSON (line 1, column"},
      {{"--notification", "[1,2]"}, std::nullopt, std::nullopt, {}, 1, "must be a JSON object"},
      {{"--notification", R"({"type":"carrier pigeon"})"}, std::nullopt, std::nullopt, {}, 1, "unknown notification type"},
      {{"--notification", R"({"badge":"one"})"}, std::nullopt, std::nullopt, {}, 1, "\"badge\" must be a whole number"},
      {{"--notification", R"({"custom":"key"})"}, std::nullopt, std::nullopt, {}, 1, "\"custom\" must be an object"},
      // A bad one does not stop the good ones.
      {{"--notification", "nope", "--url", "drvo://match/1"}, "drvo://match/1", std::nullopt, {}, 1, "is not JSON"},
      {{"--url", "drvo://a", "--url", "drvo://b"}, "drvo://a", std::nullopt, {}, 1, "more than once"},
  };
  for (const auto& c : cases) {
    std::string label;
    // Brackets make an empty argument visible, so [--url][] and [--url] read differently in a
    // failure.
    for (const auto& a : c.args) label += "[" + a + "]";
    const LaunchArguments parsed = parseLaunchArguments(c.args);
    EXPECT_EQ(parsed.url, c.url) << label;
    EXPECT_EQ(parsed.notification.has_value(), c.notificationAlert.has_value()) << label;
    // A difference in presence is reported by the line above; the alert is compared only when both
    // sides hold one, since an empty optional must not be dereferenced.
    if (parsed.notification && c.notificationAlert) {
      EXPECT_EQ(parsed.notification->alert, *c.notificationAlert) << label;
    }
    EXPECT_EQ(parsed.unused, c.unused) << label;
    // Fatal, so that errors[0] below is never read from an empty list.
    ASSERT_EQ(parsed.errors.size(), c.errors) << label;
    if (c.errors) {
      EXPECT_NE(parsed.errors[0].find(c.errorContains), std::string::npos) << label << ": " << parsed.errors[0];
    }
  }
}

TEST(LaunchArguments, ALaunchingNotificationIsRemoteAndInactiveWithItsPayload) {
  const auto parsed = parseLaunchArguments({"--notification", R"({"alert":"Hi","badge":1,"custom":{"key":"k"}})"});
  ASSERT_TRUE(parsed.notification);
  // The JSON names neither a type nor a state, so both values checked here are filled in by the
  // launch parser.
  EXPECT_EQ(parsed.notification->type, NotificationType::Remote);
  EXPECT_EQ(parsed.notification->applicationState, "inactive");
  EXPECT_EQ(parsed.notification->badge, 1);
  EXPECT_EQ(parsed.notification->custom, Json({{"key", "k"}}));
}

TEST(NotificationEvent, JsonRoundTripKeepsEveryMember) {
  NotificationEvent e;
  e.type = NotificationType::Local;
  e.name = "reminderDay1";
  e.alert = "Come back!";
  e.sound = "ping.caf";
  e.badge = 1;
  e.custom = Json{{"key", "reminderDay1"}, {"n", 3}};
  const Json json = e.toJson();
  EXPECT_EQ(json["type"], "local");
  const auto back = NotificationEvent::fromJson(json);
  ASSERT_TRUE(back);
  // Comparing the two JSON forms checks all written members at once and needs no equality operator
  // on the event.
  EXPECT_EQ(back->toJson(), json);

  NotificationEvent token;
  // A registration carries its token and no payload, so it also shows that an empty custom member
  // is left out rather than written as null.
  token.type = NotificationType::RemoteRegistration;
  token.token = "abc";
  const auto again = NotificationEvent::fromJson(token.toJson());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->type, NotificationType::RemoteRegistration);
  EXPECT_EQ(again->token, "abc");
  EXPECT_FALSE(token.toJson().contains("custom"));  // empty members stay out
}

}  // namespace
}  // namespace platform::device
