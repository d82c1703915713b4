/*
 * Converts notification events to JSON and back. Writing leaves out empty fields; reading lets any
 * key be missing, ignores keys it does not know and stops at the first value of the wrong kind.
 */
#include "platform/device/notification_event.hpp"

namespace platform::device {

const char* notificationTypeName(NotificationType type) {
  switch (type) {
    case NotificationType::Local: return "local";
    case NotificationType::Remote: return "remote";
    case NotificationType::RemoteRegistration: return "remoteRegistration";
  }
  // Reached only by a value outside the enum.
  return "remote";
}

Json NotificationEvent::toJson() const {
  Json out = Json::object();
  out["type"] = notificationTypeName(type);
  // Only type and applicationState are written in every case; an empty text, a badge of 0 or an
  // empty custom object leaves no key.
  if (!name.empty()) out["name"] = name;
  if (!alert.empty()) out["alert"] = alert;
  if (!sound.empty()) out["sound"] = sound;
  if (badge != 0) out["badge"] = badge;
  if (!custom.empty()) out["custom"] = custom;
  if (!token.empty()) out["token"] = token;
  out["applicationState"] = applicationState;
  return out;
}

std::optional<NotificationEvent> NotificationEvent::fromJson(const Json& value, std::string* error) {
  // The error pointer may be null, and is written only on failure. A half-filled event is dropped,
  // so the caller gets a complete one or none.
  auto fail = [&](std::string why) -> std::optional<NotificationEvent> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!value.is_object()) return fail("a notification must be a JSON object");
  NotificationEvent event;
  if (const auto it = value.find("type"); it != value.end()) {
    if (!it->is_string()) return fail("\"type\" must be a string");
    // A reference into value, which outlives this call, so no copy is needed.
    const std::string& type = it->get_ref<const std::string&>();
    if (type == "local") {
      event.type = NotificationType::Local;
    } else if (type == "remote") {
      event.type = NotificationType::Remote;
    } else if (type == "remoteRegistration") {
      event.type = NotificationType::RemoteRegistration;
    } else {
      return fail("unknown notification type \"" + type + "\"");
    }
  }
  // Pairs each key with the address of its field in the local event, so one loop checks and stores
  // them all. A missing key leaves the field's default, and the order here decides which of
  // several errors is reported.
  for (auto [key, into] : {std::pair{"name", &event.name}, std::pair{"alert", &event.alert},
                           std::pair{"sound", &event.sound}, std::pair{"token", &event.token},
                           std::pair{"applicationState", &event.applicationState}}) {
    const auto it = value.find(key);
    if (it == value.end()) continue;
    if (!it->is_string()) return fail(std::string("\"") + key + "\" must be a string");
    *into = it->get<std::string>();
  }
  if (const auto it = value.find("badge"); it != value.end()) {
    // Rejects 3.0 and "3" as well as 3.5, since the JSON type must be an integer.
    if (!it->is_number_integer()) return fail("\"badge\" must be a whole number");
    event.badge = it->get<int>();
  }
  if (const auto it = value.find("custom"); it != value.end()) {
    if (!it->is_object()) return fail("\"custom\" must be an object");
    // The members of custom are kept as they come, with no checks on their types.
    event.custom = *it;
  }
  return event;
}

}  // namespace platform::device
