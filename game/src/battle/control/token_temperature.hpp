#pragma once
// The heat or cold a unit takes from the battle's temperature when its token is refreshed:
// Hot in a hot battle, or in a warm one when it is fire-weak; otherwise Cold when freezing,
// or when cold and it is ice-weak. The status rules then decide whether it takes.
#include <optional>

#include "battle/control/battle_weather.hpp"
#include "battle/units/status_names.hpp"

namespace vostrel::battle {

std::optional<Status> temperatureStatus(const WeatherFlags& flags, bool fireWeak, bool iceWeak);

}  // namespace vostrel::battle
