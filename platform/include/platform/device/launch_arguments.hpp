#pragma once
// What the game was launched with, as a phone hands it over: the link that opened it
// (`--url URL`) or the notification that did (`--notification JSON`, the JSON form of
// NotificationEvent; it arrives as "inactive", since it launched the game).
#include <optional>
#include <string>
#include <vector>

#include "platform/device/notification_event.hpp"

namespace platform::device {

struct LaunchArguments {
  std::optional<std::string> url;
  std::optional<NotificationEvent> notification;
  std::vector<std::string> errors;  // one line per bad argument; the rest still parses
  std::vector<std::string> unused;  // arguments that are not ours, in order

  bool empty() const { return !url && !notification; }
};

// Reads the arguments AppOptions left in `rest`.
LaunchArguments parseLaunchArguments(const std::vector<std::string>& args);

}  // namespace platform::device
