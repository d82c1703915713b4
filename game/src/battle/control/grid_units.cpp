#include "battle/control/grid_units.hpp"

namespace vostrel::battle {

void GridUnits::setCommandTaps(HeroCommandTaps* taps) {
  taps_ = taps;
  for (auto& [unit, live] : units_) live->setCommandTaps(taps);
}

LiveGridUnit& GridUnits::of(Character& unit) {
  auto& slot = units_[&unit];
  if (!slot) {
    slot = std::make_unique<LiveGridUnit>(unit);
    slot->setCommandTaps(taps_);
    byToken_[slot.get()] = &unit;
  }
  return *slot;
}

Character* GridUnits::characterOn(const GridUnit& token) const {
  const auto it = byToken_.find(&token);
  return it == byToken_.end() ? nullptr : it->second;
}

void GridUnits::sync(const Board& board, GridModel& grid,
                     const std::vector<std::unique_ptr<Character>>& units) {
  // First off every cell it no longer has, so a unit can step onto a cell another just left.
  for (const auto& [unit, live] : units_) {
    GridCell* cell = live->cell();
    if (!cell) continue;
    const std::optional<BoardPosition> at = board.positionOf(*unit);
    if (!at || at->onSide || at->x != cell->i || at->y != cell->j) live->leaveCell();
  }
  for (const auto& unit : units) {
    const std::optional<BoardPosition> at = board.positionOf(*unit);
    if (!at || at->onSide) continue;
    GridCell* cell = grid.getArea(at->x, at->y);
    if (!cell) continue;
    LiveGridUnit& live = of(*unit);
    if (live.cell() != cell || cell->character != &live) live.setGridPosition(*cell, {});
  }
}

void GridUnits::leave(const Character& unit, GridModel* grid) {
  const auto it = units_.find(&unit);
  if (it == units_.end()) return;
  LiveGridUnit& live = *it->second;
  if (grid && grid->focus() == &live) grid->setFocus(nullptr);
  live.leaveCell();
}

}  // namespace vostrel::battle
