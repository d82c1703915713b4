#pragma once
// The board's simple path between two cells for a unit: its start, every cell where it turns
// and its goal, so a walk along it is one straight glide per run.
#include <optional>
#include <vector>

#include "battle/rules/board.hpp"
#include "core/grid_geometry.hpp"

namespace vostrel::battle {

// Nothing when the board finds no path; throws what the board's search throws.
std::optional<std::vector<Cell>> boardSimplePath(const Board& board, const Mover& unit, Cell from,
                                                 Cell to);

}  // namespace vostrel::battle
