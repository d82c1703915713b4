#pragma once
// Board tokens a monster skill lays through the battle scene. The skill waits for the scene's
// report before it completes, so the report must come on every path: also when there is no
// cell to lay the token on, or the cell is off the board.
#include <optional>

#include "battle/units/character.hpp"
#include "core/grid_geometry.hpp"
#include "util/completion.hpp"

namespace vostrel::battle::skills::monster {

// Hands the spec to the scene for the cell as it is (its waves and whatever lies there kept);
// `placed` runs once, when the scene reports, or at once when nothing can be laid.
void layToken(Character& layer, const BoardEffectSpec& spec, std::optional<Cell> cell,
              Completion placed);

}  // namespace vostrel::battle::skills::monster
