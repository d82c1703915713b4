#pragma once
// A notification as the game receives it: a local reminder coming due, a remote (push) message,
// or the push service's registration answer. The JSON form is the record the game keeps as the
// data of a "notification" task and what `--notification JSON` carries:
//   {"type": "local" | "remote" | "remoteRegistration", "name": ..., "alert": ...,
//    "sound": ..., "badge": n, "custom": {...}, "token": ..., "applicationState": ...}
// Members that are empty or zero are left out.
#include <optional>
#include <string>

#include "platform/json.hpp"

namespace platform::device {

enum class NotificationType { Local, Remote, RemoteRegistration };

struct NotificationEvent {
  NotificationType type = NotificationType::Remote;
  std::string name;   // the name a local notification was scheduled under
  std::string alert;  // the text shown
  std::string sound;
  int badge = 0;
  Json custom = Json::object();  // the payload
  std::string token;             // RemoteRegistration: the device token
  // "active" when it arrived while the game ran, "inactive" when it launched the game.
  std::string applicationState = "active";

  Json toJson() const;
  // Nothing, with the reason in `error`, when the value is not an object, has a `type` we do
  // not know, or a member of the wrong kind. A missing `type` means "remote".
  static std::optional<NotificationEvent> fromJson(const Json& value, std::string* error = nullptr);
};

const char* notificationTypeName(NotificationType type);

}  // namespace platform::device
