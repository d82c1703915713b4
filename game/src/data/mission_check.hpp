#pragma once
// The checks a mission file passes before a battle is set up from it, the same token checks
// the game-data validator runs: cells on the 9 x 5 board, known kinds, weighted choices whose
// ratios total at most 1, and units and AI types the game data has rows for. Bad tokens never
// reach the battle.
#include <optional>
#include <string>

#include "platform/json.hpp"

namespace vostrel::data {

// The tables the tokens' references are looked up in; a table left out is not checked.
struct MissionReferences {
  const platform::Json* characters = nullptr;
  const platform::Json* ai = nullptr;
};

// The first error found, as "tokens.placed[2]: ..."; nothing when the file passes.
std::optional<std::string> checkMissionFile(const platform::Json& mission,
                                            const MissionReferences& references = {});

}  // namespace vostrel::data
