#pragma once
// Tint commands: "{red}", "{1,0.5,0}", and "{}" for the text's own tint again.
#include <optional>
#include <string_view>

#include "platform/display/color.hpp"

namespace vostrel::typeloom {

// The tint of a command (given in lower case), opaque; nothing for "" (the text's own tint).
// A command that is neither a colour name nor three numbers "r,g,b" logs a WARN
// "Bad tint colour <command>" and gives nothing, so the characters draw untinted.
std::optional<platform::Color> tintFor(std::string_view command);

}  // namespace vostrel::typeloom
