/*
 * Keeps a board effect listed in one cell's `boardEffects` at a time, changing its cell pointer
 * and that list together.
 */
#include "battle/control/live_board_effect.hpp"

#include <algorithm>

#include "core/defines_core.hpp"

namespace vostrel::battle {

void LiveBoardEffect::leaveCell() {
  if (!cell_) return;
  std::erase(cell_->boardEffects, static_cast<GridEffect*>(this));
  cell_ = nullptr;
}

std::optional<int> LiveBoardEffect::gridRow() const {
  return cell_ ? std::optional<int>(cell_->j) : std::nullopt;
}

std::optional<double> LiveBoardEffect::snapX() const {
  return cell_ ? std::optional<double>(cell_->x) : std::nullopt;
}

void LiveBoardEffect::setGridPosition(GridCell& cell, GridDone onComplete) {
  // Leaving first keeps the effect from being listed twice, even when `cell` is the one it already
  // lies on.
  leaveCell();
  cell_ = &cell;
  cell.boardEffects.push_back(this);
  record_.i = cell.i;
  record_.j = cell.j;
  if (onComplete) onComplete();
}

int LiveBoardEffect::team() const { return record_.team.value_or(C::TEAM::NEUTRAL); }

}  // namespace vostrel::battle
