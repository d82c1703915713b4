// The desktop push client: what it would send the push service, the registration's copy to the
// game server (whose answer decides the registration), and the messages it hands the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/notifications.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/http.hpp"
#include "platform/runtime.hpp"
#include "services/push.hpp"
#include "support/runtime_options.hpp"

namespace vostrel::dorvex {
namespace {

using platform::Json;
using platform::device::NotificationEvent;
using platform::device::NotificationType;

constexpr const char* kGameServer = "http://127.0.0.1:20020/notifications/1.0/registerDevice";

class DesktopPushTest : public ::testing::Test {
 protected:
  DesktopPushTest() {
    runtime.services.add([this](double now) { http.update(now); }, lifetime.watch());
  }
  PushSettings settings(bool android = false) const {
    return {.appCode = "A1B2C-3D4E5", .gameServerUrl = kGameServer, .hwid = "device-1",
            .language = "en", .android = android};
  }
  std::vector<std::string> methods(const DesktopPush& push) const {
    std::vector<std::string> names;
    for (const PushRequest& r : push.requests()) names.push_back(r.method);
    return names;
  }
  static NotificationEvent message(Json custom) {
    NotificationEvent event;
    event.type = NotificationType::Remote;
    event.alert = "Your agents are rested";
    event.custom = std::move(custom);
    return event;
  }

  platform::Runtime runtime{platform::testing::logicOnly()};
  platform::device::DesktopNotifications device{runtime};
  platform::FakeTransport* transport = nullptr;
  platform::Http http{[this] {
    auto made = std::make_unique<platform::FakeTransport>();
    transport = made.get();
    return made;
  }()};
  platform::Lifetime lifetime;
};

TEST(PushBodies, RegisterDeviceHoldsExactlyTheSixMembers) {
  for (const bool android : {false, true}) {
    const Json body = registerDeviceBody(
        {.appCode = "A1B2C-3D4E5", .gameServerUrl = "", .hwid = "device-1", .language = "ja",
         .android = android},
        "token-9");
    EXPECT_EQ(body, (Json{{"request",
                           {{"application", "A1B2C-3D4E5"},
                            {"push_token", "token-9"},
                            {"language", "ja"},
                            {"hwid", "device-1"},
                            {"timezone", 0},
                            {"device_type", android ? 3 : 1}}}}));
  }
}

TEST_F(DesktopPushTest, RegistersWithTheCopyToTheGameServerAndRecordsTheRequests) {
  transport->enqueue({.status = 200, .body = "{}"});
  DesktopPush push{device, http, settings()};
  push.init({.onNotification = [](const Json&) {}});
  runtime.stepFrames(4);
  ASSERT_EQ(transport->started().size(), 1u) << "only the copy leaves the desktop";
  const platform::TransportRequest& copy = transport->started()[0];
  EXPECT_EQ(copy.url, kGameServer);
  EXPECT_EQ(copy.method, platform::HttpMethod::Post);
  ASSERT_EQ(methods(push), (std::vector<std::string>{"applicationOpen", "registerDevice"}));
  EXPECT_EQ(std::get<Json>(platform::decodeJson(copy.body)), push.requests()[1].body);
  EXPECT_EQ(push.requests()[0].body,
            (Json{{"request", {{"application", "A1B2C-3D4E5"}, {"hwid", "device-1"}}}}));
  EXPECT_EQ(push.registration(), PushRegistration::Registered);
  EXPECT_TRUE(push.deviceToken().has_value());
}

TEST_F(DesktopPushTest, ANon2xxAnswerOrNoAnswerIsAFailedRegistration) {
  struct Case {
    const char* name;
    platform::FakeReply reply;
  };
  const std::vector<Case> cases = {
      {"server error", {.status = 500, .body = "{}"}},
      {"not found", {.status = 404, .body = "not found"}},
      {"no reply", {.failure = platform::HttpError::Network}},
  };
  for (const Case& c : cases) {
    transport->enqueue(c.reply);
    DesktopPush push{device, http, settings()};
    push.init({.onNotification = [](const Json&) {}});
    runtime.stepFrames(4);
    EXPECT_EQ(push.registration(), PushRegistration::Failed) << c.name;
    EXPECT_FALSE(push.deviceToken()) << c.name;
  }
}

TEST_F(DesktopPushTest, EveryMessageReachesTheGameAndOnlyHashedOnesAreCounted) {
  transport->enqueue({.status = 200, .body = "{}"});
  DesktopPush push{device, http, settings()};
  std::vector<Json> first;
  std::vector<Json> second;
  push.init({.onNotification = [&](const Json& e) { first.push_back(e); }});
  runtime.stepFrames(4);
  const std::size_t before = push.requests().size();

  const NotificationEvent hashed = message({{"pw", {{"p", "h-1"}}}});
  device.inject(hashed);
  device.inject(message(Json::object()));  // no hash
  device.inject(message({{"androidGcmBundle", {{"from", "google.com/iid"}}}}));
  platform::device::LocalNotificationRequest reminder;
  reminder.name = "stamina";
  reminder.alert = "a local reminder";
  device.schedule(reminder);
  runtime.stepFrames(4);

  ASSERT_EQ(first.size(), 2u) << "the token notice and the local reminder are not messages";
  EXPECT_EQ(first[0], (Json{{"name", "pushwoosh-notification"}, {"data", hashed.toJson()}}));
  const std::vector<std::string> all = methods(push);
  EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()),
            (std::vector<std::string>{"messageDeliveryEvent", "pushStat"}));
  EXPECT_EQ(push.requests().back().body["request"]["hash"], "h-1");

  // A rebooted Game's handler replaces the old one.
  transport->enqueue({.status = 200, .body = "{}"});
  push.init({.onNotification = [&](const Json& e) { second.push_back(e); }});
  device.inject(hashed);
  runtime.stepFrames(4);
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(second.size(), 1u);
}

}  // namespace
}  // namespace vostrel::dorvex
