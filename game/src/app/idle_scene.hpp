#pragma once
// The scene a reboot switches to before it removes every other one: it shows nothing and holds
// nothing, so no screen of the game that is going is on screen while it goes.
#include <string_view>

#include "platform/scenes/scene.hpp"

namespace vostrel::app {

inline constexpr std::string_view kIdleScene = "idleScene";

class IdleScene final : public platform::Scene {};

}  // namespace vostrel::app
