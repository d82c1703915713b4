#pragma once
// Push messages: registers the device with the push service and hands every push message to
// the game, as the record {"name": "pushwoosh-notification", "data": the device's event}, which
// becomes the data of a "notification" task.
//
// The app makes one before the Game object and hands it around by reference. DesktopPush calls
// no outside push service: it records the requests it would send (each {"request": {...}}),
// sends the device registration's copy to the game server, and takes messages from the
// device's stand-in. NullPush hears nothing; RecordingPush keeps every call. Local reminders
// are scheduled on the device's notification service itself.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/notifications.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "platform/net/http.hpp"

namespace vostrel::dorvex {

inline constexpr const char* kPushNotificationEvent = "pushwoosh-notification";
inline constexpr const char* kPushRegistrationSuccess = "pushwoosh-registration-success";
inline constexpr const char* kPushRegistrationFail = "pushwoosh-registration-fail";

struct PushSetup {
  std::function<void(const platform::Json& event)> onNotification{};
};

enum class PushRegistration {
  NotAsked,
  Waiting,       // asked; the device's token has not come
  Registered,    // the push service knows this device by its token
  Failed,
  NotAvailable,  // no push service reaches this device
};

class Push {
 public:
  virtual ~Push() = default;

  // Keeps the handler (replacing an earlier one, so a rebooted Game gets the messages) and
  // registers the device.
  virtual void init(PushSetup setup) = 0;
  virtual PushRegistration registration() const = 0;
  // The device's push token, once the device has one for the push service.
  virtual std::optional<std::string> deviceToken() const = 0;
};

// The record a handler receives for one message from the device.
platform::Json notificationRecord(const platform::device::NotificationEvent& event);

// What the registration names the device by.
struct PushSettings {
  std::string appCode;        // the push service's application code
  std::string gameServerUrl;  // the game server's register-device address; empty: no copy
  std::string hwid;           // the device id as the platform reports it
  std::string language;       // the device's language preference
  bool android = false;       // device_type 3, else 1
};

// {"request": {application, push_token, language, hwid, timezone 0, device_type}}.
platform::Json registerDeviceBody(const PushSettings& settings, const std::string& token);
// The message hash of a push payload (iOS custom.pw.p, Android androidGcmBundle.p); nothing
// without one.
std::optional<std::string> messageHash(const platform::device::NotificationEvent& event);

// One request the push service would get: its method and its JSON body.
struct PushRequest {
  std::string method;
  platform::Json body;
};

class DesktopPush final : public Push {
 public:
  DesktopPush(platform::device::NotificationService& device, platform::Http& http,
              PushSettings settings);
  DesktopPush(const DesktopPush&) = delete;
  DesktopPush& operator=(const DesktopPush&) = delete;

  void init(PushSetup setup) override;
  PushRegistration registration() const override { return registration_; }
  std::optional<std::string> deviceToken() const override { return token_; }

  const std::vector<PushRequest>& requests() const { return requests_; }

 private:
  void onDevice(const platform::device::NotificationEvent& event);
  void registerDevice(const std::string& token);
  void record(std::string method, platform::Json request);

  platform::device::NotificationService& device_;
  platform::Http& http_;
  PushSettings settings_;
  PushSetup setup_;
  PushRegistration registration_ = PushRegistration::NotAsked;
  std::optional<std::string> token_;
  std::vector<PushRequest> requests_;
  platform::Lifetime lifetime_;  // ends the device listener and the copy's answer
};

class NullPush final : public Push {
 public:
  void init(PushSetup) override {}
  PushRegistration registration() const override { return PushRegistration::NotAvailable; }
  std::optional<std::string> deviceToken() const override { return std::nullopt; }
};

// Keeps the handler and counts the inits; deliver() plays a message from the device.
class RecordingPush final : public Push {
 public:
  void init(PushSetup setup) override;
  PushRegistration registration() const override { return registration_; }
  std::optional<std::string> deviceToken() const override { return token_; }

  void deliver(const platform::device::NotificationEvent& event);
  void registered(std::string token);
  int inits() const { return inits_; }

 private:
  PushSetup setup_;
  PushRegistration registration_ = PushRegistration::NotAsked;
  std::optional<std::string> token_;
  int inits_ = 0;
};

}  // namespace vostrel::dorvex
