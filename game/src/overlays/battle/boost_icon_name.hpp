#pragma once
// The icon (class "icons") of a boost kind as the battle overlays show it.
#include <string>

namespace vostrel::overlays {

// "boost-attack" ... "boost-speed" for kinds 1..4, with "-white" behind it for the white one.
std::string boostIconName(int kind, bool white = false);

}  // namespace vostrel::overlays
