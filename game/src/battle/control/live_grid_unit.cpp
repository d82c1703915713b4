#include "battle/control/live_grid_unit.hpp"

#include <utility>

namespace vostrel::battle {

void LiveGridUnit::leaveCell() {
  // The cell may hold another unit by now, and that entry must stay.
  if (cell_ && cell_->character == this) cell_->character = nullptr;
  cell_ = nullptr;
}

void LiveGridUnit::takeCell(GridCell& cell) {
  if (cell_ == &cell && cell.character == this) return;
  leaveCell();
  if (cell.grid) {
    cell.grid->placeCharacter(*this, cell.i, cell.j);
  } else {
    cell.character = this;
  }
  cell_ = &cell;
}

std::optional<int> LiveGridUnit::gridRow() const {
  return cell_ ? std::optional<int>(cell_->j) : std::nullopt;
}

std::optional<double> LiveGridUnit::snapX() const {
  return cell_ ? std::optional<double>(cell_->x) : std::nullopt;
}

void LiveGridUnit::setGridPosition(GridCell& cell, GridDone onComplete) {
  takeCell(cell);
  if (onComplete) onComplete();
}

bool LiveGridUnit::restsAtSnapPoint() const {
  const std::optional<Cell> own = unit_.getCell();
  return !cell_ || (own && own->x == cell_->i && own->y == cell_->j);
}

bool LiveGridUnit::withinRange(int i, int j) const {
  const Place there = Cell{i, j};
  return unit_.withinRange(there).within || unit_.withinZoc(there);
}

void LiveGridUnit::returnToSnapPoint(GridDone onComplete) {
  const std::optional<Cell> own = unit_.getCell();
  GridModel* grid = cell_ ? cell_->grid : nullptr;
  GridCell* home = grid && own ? grid->getArea(own->x, own->y) : nullptr;
  if (home && (!home->character || home->character == this)) takeCell(*home);
  if (onComplete) onComplete();
}

void LiveGridUnit::performAction(GridUnit& target, vostrel::ActionDone onComplete) {
  // `taps_` is not null here, as hasEndAction checks it.
  if (hasEndAction()) return taps_->performAction(*this, target, std::move(onComplete));
  if (onComplete) onComplete(std::nullopt, vostrel::ActionInfo{{"action", "none"}});
}

void LiveGridUnit::endAction(std::optional<Cell> move, const vostrel::ActionInfo& action) {
  if (taps_) taps_->endAction(move, action);
}

}  // namespace vostrel::battle
