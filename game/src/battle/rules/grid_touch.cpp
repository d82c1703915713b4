// The cells' touch and tap handlers: a pick during a selection, the player dragging the acting
// unit to an open cell, and a tap on a unit to act on it.
#include <platform/log.hpp>

#include "battle/rules/grid_model.hpp"

namespace vostrel {

bool GridModel::touchCell(GridCell& cell, TouchPhase phase) {
  if (phase == TouchPhase::Began) touchStart_ = static_cast<const GridUnit*>(cell.character);
  if (selection_) {
    if (phase != TouchPhase::Ended || !cell.selectable) return false;
    // A copy: the callback may start another selection, which replaces this one.
    const auto onComplete = selection_->onComplete;
    if (onComplete) onComplete(cell.i, cell.j, cell.character);
    resetGrid();
    selection_.reset();
    return true;
  }
  if (!interactive_) return false;
  if (focus_ && !cell.character && focus_->restsAtSnapPoint()) {
    updateTouch(&cell);
    return true;
  }
  return false;
}

bool GridModel::tapCell(GridCell& cell, int numTaps) {
  if (selection_ || !interactive_) return false;
  GridUnit* target = cell.character;
  if (!focus_ || !target || numTaps != 1 || !target->restsAtSnapPoint()) return false;
  GridUnit* actor = focus_;
  if (!actor->hasEndAction()) {
    platform::print("WARN", "no endAction set on grid", "tap before");
    return true;
  }
  const TouchStart began = touchStart_;
  const auto* startUnit = std::get_if<const GridUnit*>(&began);
  if (!startUnit || *startUnit != target) return true;  // the touch began elsewhere
  std::weak_ptr<bool> alive = alive_;
  actor->performAction(*target, [this, alive, actor](std::optional<Cell> move, const ActionInfo& action) {
    if (alive.expired()) return;
    updateGrid();
    if (actor->hasEndAction())
      actor->endAction(move, action);
    else
      platform::print("WARN", "no endAction set on grid", "tap after");
  });
  return true;
}

void GridModel::updateTouch(GridCell* cell) {
  if (!interactive_ || !cell || !cell->look.touchable) return;
  if (!focus_) {
    platform::print("ERROR", "updateTouch without a focus unit");
    return;
  }
  if (cell->character) return;  // only an empty cell takes the tentative move
  std::weak_ptr<bool> alive = alive_;
  focus_->setGridPosition(*cell, [this, alive] {
    if (!alive.expired()) updateGrid();
  });
}

}  // namespace vostrel
