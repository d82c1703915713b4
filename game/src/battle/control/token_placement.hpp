#pragma once
// Where a newly made unit goes: the cell it was given when it can stand there, else the
// nearest open cell where it can (square rings of radius 1 to 6; columns low to high, rows
// low to high within a column). A unit given no cell, or with no open cell near it, is left
// off the board ("ERROR" "cannot place token").
#include <optional>

#include "battle/rules/board.hpp"
#include "core/grid_geometry.hpp"

namespace vostrel::battle {

class Character;

std::optional<Cell> placementCell(const Character& unit, std::optional<Cell> wanted,
                                  const Board& board);

}  // namespace vostrel::battle
