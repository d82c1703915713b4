#pragma once
// Push messages: registers the device with the push service and hands every push message to
// the game, as the record {"name": "pushwoosh-notification", "data": the device's event}, which
// becomes the data of a "notification" task.
//
// The app makes one before the Game object and hands it around by reference: DesktopPush passes
// on the messages the device reports but reaches no push service, NullPush hears nothing,
// RecordingPush keeps every call. Local reminders are scheduled on the device's notification
// service itself.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/notifications.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::dorvex {

inline constexpr const char* kPushNotificationEvent = "pushwoosh-notification";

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

class DesktopPush final : public Push {
 public:
  explicit DesktopPush(platform::device::NotificationService& device);
  DesktopPush(const DesktopPush&) = delete;
  DesktopPush& operator=(const DesktopPush&) = delete;

  void init(PushSetup setup) override;
  PushRegistration registration() const override { return registration_; }
  std::optional<std::string> deviceToken() const override { return std::nullopt; }

 private:
  PushSetup setup_;
  PushRegistration registration_ = PushRegistration::NotAsked;
  platform::Lifetime lifetime_;  // ends the device listener with this object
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
