#pragma once
// The cell pick in the game: the player's touch on an open cell reaches the grid, whose
// selection completes the pick, so nothing more is awaited here.
#include <vector>

#include "battle/control/cell_pickers.hpp"

namespace vostrel::battle {

class GridCellTouch final : public CellTouch {
 public:
  void awaitCell(const std::vector<Cell>&, BasicCompletion<Cell>) override {}
};

}  // namespace vostrel::battle
