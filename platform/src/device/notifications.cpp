/*
 * Turns local and push notifications into events emitted through `received`, each from a timer
 * rather than straight from the call. Local ones are also listed by name in scheduled_ until they
 * fire or are cancelled, while push registrations and injected events go through deliverSoon and
 * have no name to cancel by. The timer callbacks capture this object, so they are started under
 * lifetime_, and the destructor cancels those still waiting.
 */
#include "platform/device/notifications.hpp"

#include "platform/log.hpp"
#include "platform/runtime.hpp"

namespace platform::device {

// Up to 8 characters only the length is shown, as four would give away half or more; a
// 12-character token starting with abcd gives "abcd... (12 characters)".
std::string redactToken(std::string_view token) {
  if (token.size() <= 8) return "(" + std::to_string(token.size()) + " characters)";
  return std::string(token.substr(0, 4)) + "... (" + std::to_string(token.size()) + " characters)";
}

DesktopNotifications::DesktopNotifications(Runtime& runtime, NotificationSettings settings)
    : runtime_(runtime), settings_(std::move(settings)) {}

DesktopNotifications::~DesktopNotifications() { runtime_.timers().cancelOwnedBy(lifetime_.watch()); }

void DesktopNotifications::schedule(LocalNotificationRequest request) {
  // A name has at most one pending notification: scheduling it again replaces the earlier one.
  cancel(request.name);
  NotificationEvent event;
  event.type = NotificationType::Local;
  event.name = request.name;
  event.alert = std::move(request.alert);
  event.sound = std::move(request.sound);
  event.badge = request.badge;
  event.custom = std::move(request.custom);
  // Zero, negative and NaN delays all fail the comparison and become 0; 2.5 seconds become 2500
  // ms.
  const double delayMs = request.delaySeconds > 0 ? request.delaySeconds * 1000 : 0;
  const TimerHandle handle = runtime_.timers().start(
      delayMs,
      [this, event = std::move(event)](const TimerEvent&) {
        // Erased before emitting, so a listener that schedules the same name again keeps its new
        // entry.
        scheduled_.erase(event.name);
        received.emit(event);
      },
      1, lifetime_.watch());
  scheduled_[request.name] = handle;
  print("DEBUG", "local notification scheduled", request.name, request.delaySeconds);
}

bool DesktopNotifications::cancel(std::string_view name) {
  const auto it = scheduled_.find(name);
  if (it == scheduled_.end()) return false;
  runtime_.timers().cancel(it->second);
  scheduled_.erase(it);
  return true;
}

void DesktopNotifications::cancelAll() {
  for (const auto& [name, handle] : scheduled_) runtime_.timers().cancel(handle);
  scheduled_.clear();
}

std::vector<std::string> DesktopNotifications::scheduledNames() const {
  std::vector<std::string> names;
  for (const auto& [name, handle] : scheduled_) names.push_back(name);
  return names;
}

void DesktopNotifications::registerForPush() {
  NotificationEvent event;
  event.type = NotificationType::RemoteRegistration;
  event.token = settings_.developmentToken;
  print("DEBUG", "push registration answers the development token", redactToken(event.token));
  deliverSoon(std::move(event));
}

void DesktopNotifications::inject(NotificationEvent event) { deliverSoon(std::move(event)); }

void DesktopNotifications::deliverSoon(NotificationEvent event) {
  runtime_.timers().start(
      0, [this, event = std::move(event)](const TimerEvent&) { received.emit(event); }, 1,
      lifetime_.watch());
}

}  // namespace platform::device
