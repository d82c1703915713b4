#include "services/push.hpp"

#include <utility>

#include "platform/log.hpp"

namespace vostrel::dorvex {

platform::Json notificationRecord(const platform::device::NotificationEvent& event) {
  return platform::Json{{"name", kPushNotificationEvent}, {"data", event.toJson()}};
}

DesktopPush::DesktopPush(platform::device::NotificationService& device) {
  // Push messages only: due local reminders and the registration's answer are not ours.
  device.received.add(
      [this](const platform::device::NotificationEvent& event) {
        if (event.type == platform::device::NotificationType::Remote && setup_.onNotification) {
          setup_.onNotification(notificationRecord(event));
        }
      },
      lifetime_.watch());
}

void DesktopPush::init(PushSetup setup) {
  setup_ = std::move(setup);
  if (registration_ == PushRegistration::NotAsked) {
    platform::print("INFO", "push", "no push service on this device");
  }
  registration_ = PushRegistration::NotAvailable;
}

void RecordingPush::init(PushSetup setup) {
  setup_ = std::move(setup);
  ++inits_;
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
