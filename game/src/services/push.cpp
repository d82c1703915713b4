/*
 * Turns the device's notification events into records for the game's handler and keeps, in order,
 * the requests a push service would get. DesktopPush listens from its construction on, but a
 * message reaches the game only while init has left a handler in place. init asks the device to
 * register, the token comes back as an event, and registerDevice posts it to the game server,
 * whose answer settles the registration state. RecordingPush builds the same records without a
 * device or network.
 */
#include "services/push.hpp"

#include <utility>

#include "platform/log.hpp"

namespace vostrel::dorvex {
namespace {

constexpr int kAndroidDeviceType = 3;
constexpr int kOtherDeviceType = 1;
// The messaging service's notices about the registration token come from this sender.
constexpr std::string_view kInstanceIdSender = "google.com/iid";

// Answers a shared null instead of failing when the record is no object or lacks the name, so
// lookups can be chained: without "pw", member(member(custom, "pw"), "p") is simply null.
// Otherwise the reference points into the record, which has to outlive it.
const platform::Json& member(const platform::Json& record, std::string_view name) {
  static const platform::Json kNull;
  if (!record.is_object()) return kNull;
  const auto found = record.find(name);
  return found == record.end() ? kNull : *found;
}

bool isSuccess(const platform::HttpReply& reply) {
  return !reply.isError && reply.status >= 200 && reply.status < 300;
}

}  // namespace

platform::Json notificationRecord(const platform::device::NotificationEvent& event) {
  return platform::Json{{"name", kPushNotificationEvent}, {"data", event.toJson()}};
}

platform::Json registerDeviceBody(const PushSettings& settings, const std::string& token) {
  return {{"request",
           {{"application", settings.appCode},
            {"push_token", token},
            {"language", settings.language},
            {"hwid", settings.hwid},
            {"timezone", 0},
            {"device_type", settings.android ? kAndroidDeviceType : kOtherDeviceType}}}};
}

std::optional<std::string> messageHash(const platform::device::NotificationEvent& event) {
  // The iOS place is tried first. A value there that is not a string, such as a number, counts as
  // absent and the Android place is tried next.
  for (const platform::Json* hash : {&member(member(event.custom, "pw"), "p"),
                                     &member(member(event.custom, "androidGcmBundle"), "p")}) {
    if (hash->is_string()) return hash->get<std::string>();
  }
  return std::nullopt;
}

DesktopPush::DesktopPush(platform::device::NotificationService& device, platform::Http& http,
                         PushSettings settings)
    : device_(device), http_(http), settings_(std::move(settings)) {
  // The listener captures this, so it is tied to lifetime_ and ends with the object.
  device_.received.add([this](const platform::device::NotificationEvent& e) { onDevice(e); },
                       lifetime_.watch());
}

void DesktopPush::init(PushSetup setup) {
  setup_ = std::move(setup);
  if (!setup_.onNotification) return;  // the game went: nothing to register for
  record("applicationOpen", {{"application", settings_.appCode}, {"hwid", settings_.hwid}});
  // A repeated init keeps Registered while the device is asked again, whereas Failed goes back to
  // Waiting for another try.
  if (registration_ != PushRegistration::Registered) registration_ = PushRegistration::Waiting;
  device_.registerForPush();
}

void DesktopPush::record(std::string method, platform::Json request) {
  requests_.push_back({std::move(method), platform::Json{{"request", std::move(request)}}});
}

void DesktopPush::onDevice(const platform::device::NotificationEvent& event) {
  using platform::device::NotificationType;
  if (event.type == NotificationType::RemoteRegistration) {
    registerDevice(event.token);
    return;
  }
  if (event.type != NotificationType::Remote) return;  // the game's own reminders
  // The sender is checked before the hash, so a token notice neither adds statistics nor reaches
  // the game.
  const platform::Json& from = member(member(event.custom, "androidGcmBundle"), "from");
  if (from.is_string() && from.get<std::string>() == kInstanceIdSender) {
    platform::print("WARN", "push", "the registration token may be invalid");
    return;
  }
  // Statistics are recorded even when no handler is set, and a message without a hash is still
  // handed to the game below.
  if (const std::optional<std::string> hash = messageHash(event)) {
    const platform::Json stat = {
        {"application", settings_.appCode}, {"hwid", settings_.hwid}, {"hash", *hash}};
    record("messageDeliveryEvent", stat);
    record("pushStat", stat);
  } else {
    platform::print("ERROR", "push", "a message without a hash: no statistics sent");
  }
  if (setup_.onNotification) setup_.onNotification(notificationRecord(event));
}

void DesktopPush::registerDevice(const std::string& token) {
  platform::Json body = registerDeviceBody(settings_, token);
  // Pushed directly and not through record(), because the body already has its "request" wrapper
  // and would get a second one.
  requests_.push_back({"registerDevice", body});
  // Without an address the request stays in the list, but the state becomes Failed and token_
  // keeps whatever it held before.
  if (settings_.gameServerUrl.empty()) {
    platform::print("WARN", "push", "no game server to register the device with");
    registration_ = PushRegistration::Failed;
    return;
  }
  http_.send({.method = platform::HttpMethod::Post,
              .url = settings_.gameServerUrl,
              .headers = {{"Content-Type", "application/json"}, {"Accept-Language", "en-US"}},
              .body = platform::encodeJson(body)},
             [this, alive = lifetime_.watch(), token](const platform::HttpReply& reply) {
               // The answer may come after this object is gone, so the watch is tested before any
               // member is touched. The token is captured by value because the caller's reference
               // need not last until then.
               if (!alive.alive()) return;
               if (!isSuccess(reply)) {
                 registration_ = PushRegistration::Failed;
                 platform::print("INFO", "push", kPushRegistrationFail, reply.status);
                 return;
               }
               registration_ = PushRegistration::Registered;
               // Stored only once the server has accepted it, so deviceToken() is empty until the
               // first success. A later failure changes the state but leaves the earlier token.
               token_ = token;
               platform::print("INFO", "push", kPushRegistrationSuccess);
             });
}

void RecordingPush::init(PushSetup setup) {
  setup_ = std::move(setup);
  ++inits_;
  // Only the first init moves the state, so calling init again after registered() leaves it
  // Registered. inits_ counts each call, including one with an empty handler.
  if (registration_ == PushRegistration::NotAsked) registration_ = PushRegistration::Waiting;
}

void RecordingPush::deliver(const platform::device::NotificationEvent& event) {
  if (setup_.onNotification) setup_.onNotification(notificationRecord(event));
}

void RecordingPush::registered(std::string token) {
  token_ = std::move(token);
  registration_ = PushRegistration::Registered;
}

}  // namespace vostrel::dorvex
