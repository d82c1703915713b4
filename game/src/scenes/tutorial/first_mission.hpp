#pragma once
// What the tutorial hands over to the first battle: the first story mission set up for the
// player's team under the mission key "tutorial", which the battle sends back at its end, and
// the reading of the position update that follows.
#include <optional>
#include <string>
#include <string_view>

#include "model/game.hpp"
#include "model/local_conditions.hpp"

namespace vostrel::scenes::tutorial {

inline constexpr std::string_view kFirstMissionKey = "tutorial";

// The mission state for C::MISSIONS::TUTORIAL_1 with the stored team (by default heroes 10
// and 20 in the first two slots), its draws from a stream seeded as a new battle's. The
// set-up's error, if any; nothing is stored then.
std::optional<std::string> setupFirstMission(Game& game);

// No fix, or the server could not look the place up. A place the server has no name for is
// not a failure.
bool positionFailed(const GeoAnswer& answer);

}  // namespace vostrel::scenes::tutorial
