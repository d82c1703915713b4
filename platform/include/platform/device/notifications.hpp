#pragma once
// Local notifications (reminders scheduled by name) and push notifications (registration and
// received messages). Everything the game hears arrives through `received` on the loop.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/notification_event.hpp"
#include "platform/lifetime.hpp"
#include "platform/signal.hpp"
#include "platform/timer.hpp"

namespace platform {
class Runtime;
}

namespace platform::device {

struct LocalNotificationRequest {
  std::string name;         // scheduling a name again replaces the earlier one
  double delaySeconds = 0;  // from now
  std::string alert;
  std::string sound;
  int badge = 0;
  Json custom = Json::object();
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;

  // Due local notifications, push messages and the push registration's answer.
  Signal<void(const NotificationEvent&)> received{"notification listener"};

  virtual void schedule(LocalNotificationRequest request) = 0;
  // Whether one of that name was waiting.
  virtual bool cancel(std::string_view name) = 0;
  virtual void cancelAll() = 0;
  virtual std::vector<std::string> scheduledNames() const = 0;

  // Asks for a device token; it arrives as a RemoteRegistration event.
  virtual void registerForPush() = 0;
  // A notification from outside the game (the one that launched it, a push message): it is
  // delivered like any other, on the loop.
  virtual void inject(NotificationEvent event) = 0;
};

struct NotificationSettings {
  // What push registration answers on the desktop, where no push service reaches the game.
  std::string developmentToken = "0000000000000000000000000000000000000000000000000000000000000001";
};

// Local notifications fire while the game runs, on the loop clock; ones still waiting when it
// ends are gone (a phone would show them later).
class DesktopNotifications final : public NotificationService {
 public:
  DesktopNotifications(Runtime& runtime, NotificationSettings settings = {});
  ~DesktopNotifications() override;

  void schedule(LocalNotificationRequest request) override;
  bool cancel(std::string_view name) override;
  void cancelAll() override;
  std::vector<std::string> scheduledNames() const override;
  void registerForPush() override;
  void inject(NotificationEvent event) override;

 private:
  void deliverSoon(NotificationEvent event);

  Runtime& runtime_;
  NotificationSettings settings_;
  std::map<std::string, TimerHandle, std::less<>> scheduled_;
  Lifetime lifetime_;
};

// The first characters of a token and its length, never all of it: for logs.
std::string redactToken(std::string_view token);

}  // namespace platform::device
