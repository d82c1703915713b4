#pragma once
// The name an agent goes by before the player has chosen one.
#include <optional>
#include <string>
#include <string_view>

namespace vostrel {

// The first run of ASCII letters and digits of the achievement service's alias; else, on a
// device that has one to offer (iOS), that of the device's name; else "Agent X". Each byte
// of the result is one character of its UTF-8 text.
std::string defaultPlayerName(std::string_view alias,
                              std::optional<std::string_view> deviceName = std::nullopt);

}  // namespace vostrel
