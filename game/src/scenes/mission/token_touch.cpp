/*
 * Answers a token's touch handling from the state of the battle at that moment. touchGuards
 * gathers the facts that decide whether a touch counts, and the other calls pass cells and touches
 * on to the battle's grid. They all look the grid up through grid(), so once the battle has gone
 * or exited they decline.
 */
#include "scenes/mission/token_touch.hpp"

#include <utility>

namespace vostrel::scenes {

// token_ can read uses_.token because uses_ is declared first and so is already initialised.
TokenTouch::TokenTouch(TokenTouchUses uses) : uses_(std::move(uses)), token_(uses_.token) {}

vostrel::GridModel* TokenTouch::grid() const {
  battle::MissionScene* battle = uses_.battle ? uses_.battle() : nullptr;
  // An exited battle counts as having no grid, even though the object still exists.
  return battle && !battle->exited() ? battle->grid() : nullptr;
}

battle::TouchGuards TokenTouch::touchGuards() const {
  battle::MissionScene* battle = uses_.battle ? uses_.battle() : nullptr;
  const battle::UnitToken* token = token_.get();
  const battle::Character* acting = battle ? battle->currentCharacter() : nullptr;
  battle::TouchGuards guards{
      // The acting unit takes no touches while it acts.
      .touchable = grid() && uses_.unit.state().touchable && acting != &uses_.unit,
      .onCell = uses_.walker.area() != nullptr,
      .hitTestable = token && token->touchArea() && token->touchArea()->isHitTestable};
  // With no unit acting, these guards keep their defaults. The zone is asked only about another
  // unit, so the acting unit is never measured against itself.
  if (acting) {
    guards.actingUnitMoving = acting->state().moving ||
                              (uses_.tokenMoving && uses_.tokenMoving(acting->getId()));
    guards.actingUnitIsOther = acting != &uses_.unit;
    if (guards.actingUnitIsOther) guards.withinActingZone = acting->withinZoc(&uses_.unit);
  }
  return guards;
}

vostrel::GridCell* TokenTouch::cellAt(int i, int j) {
  vostrel::GridModel* model = grid();
  return model ? model->getArea(i, j) : nullptr;
}

bool TokenTouch::tapCell(vostrel::GridCell& cell, int numTaps) {
  vostrel::GridModel* model = grid();
  return model && model->tapCell(cell, numTaps);
}

bool TokenTouch::touchCell(vostrel::GridCell& cell, vostrel::TouchPhase phase) {
  vostrel::GridModel* model = grid();
  return model && model->touchCell(cell, phase);
}

void TokenTouch::touchBegan() {
  battle::MissionScene* battle = uses_.battle ? uses_.battle() : nullptr;
  vostrel::GridModel* model = grid();
  if (!battle || !model) return;
  // A unit the battle has no grid unit for is ignored.
  if (const vostrel::GridUnit* unit = battle->gridUnitOf(uses_.unit)) model->touchBeganOnUnit(*unit);
}

void TokenTouch::focusTouches(platform::DisplayObject* object, platform::TouchId touch) {
  uses_.touches.setFocus(object, touch);
}

}  // namespace vostrel::scenes
