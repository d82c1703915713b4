#pragma once
// The checks a mission file passes before a battle is set up from it, the same token checks
// the game-data validator runs: cells on the 9 x 5 board, known kinds, weighted choices whose
// ratios total at most 1. Bad tokens never reach the battle.
#include <optional>
#include <string>

#include "platform/json.hpp"

namespace vostrel::data {

// The first error found, as "tokens.placed[2]: ..."; nothing when the file passes.
std::optional<std::string> checkMissionFile(const platform::Json& mission);

}  // namespace vostrel::data
