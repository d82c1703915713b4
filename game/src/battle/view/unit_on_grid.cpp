/*
 * Joins one battle unit to the grid by passing rule questions to the unit, movement to the walker
 * and drawing to the token. The token is held through a Ref that can go empty, so the methods here
 * check the pointer before using it. Touches run the other way: the token asks touchGuards()
 * before it passes a tap or a drag on to the grid.
 */
#include "battle/view/unit_on_grid.hpp"

#include <utility>

#include "core/colors.hpp"

namespace vostrel::battle {

TokenSide sideOf(const Character& unit) {
  if (unit.isPlayer()) return TokenSide::Player;
  if (unit.isEnemy()) return TokenSide::Enemy;
  return TokenSide::Other;
}

AnimateState animateStateOf(const Character& unit) {
  return {.knockedOut = unit.isKO(),
          .playerSide = unit.isPlayer(),
          .needsFocus = unit.needsFocus().has_value(),
          .needsAssist = unit.needsAssist().has_value(),
          .illusion = unit.hasStatus(Status::Illusion),
          .weak = unit.isWeak(),
          .immaterial = unit.isImmaterial(),
          .flying = unit.isFlying(),
          .still = unit.isObject() || unit.isNeutral(),
          .hpRatio = unit.getHpRatio()};
}

UnitOnGrid::UnitOnGrid(Character& unit, UnitToken& token, WalkParts parts, WalkHooks walk,
                       UnitOnGridHooks hooks)
    : CharacterGridUnit(unit),
      token_(token),
      grid_(parts.grid),
      hooks_(std::move(hooks)),
      walker_(parts, *this, token, unit.state(), sideOf(unit), unit.isWave(), std::move(walk)) {}

void UnitOnGrid::setActive(bool active) {
  UnitState& s = unit_.state();
  // takesTouch() refuses a unit that is not touchable, so the acting unit cannot be tapped or
  // dragged onto itself.
  s.touchable = !active;
  const TokenSide side = sideOf(unit_);
  // The walker got its side at construction; handing it over again here and in setGridPosition()
  // picks up a unit that has changed sides since.
  walker_.setSide(side);
  if (UnitToken* t = token_.get()) t->setActive(active, side);
  if (active) {
    walker_.markArea(walker_.area());
  } else {
    walker_.fadePathLine();
  }
}

void UnitOnGrid::animate() {
  if (UnitToken* t = token_.get()) t->animate(animateStateOf(unit_));
}

void UnitOnGrid::removeFromGrid() {
  walker_.leaveGrid();
  unit_.removeFromGrid();
}

std::optional<double> UnitOnGrid::snapX() const {
  const auto snap = walker_.snapPoint();
  return snap ? std::optional<double>(snap->x) : std::nullopt;
}

double UnitOnGrid::currentX() const {
  const UnitToken* t = token_.get();
  return t ? t->x : 0;
}

void UnitOnGrid::toFront() {
  if (UnitToken* t = token_.get()) t->toFront();
}

void UnitOnGrid::setGridPosition(GridCell& cell, GridDone onComplete) {
  walker_.setSide(sideOf(unit_));
  // The wrapper lets callers pass an empty onComplete.
  walker_.setGridPosition(cell, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

bool UnitOnGrid::withinRange(int i, int j) const {
  const Place there = Cell{i, j};
  return unit_.withinRange(there).within || unit_.withinZoc(there);
}

void UnitOnGrid::setOutline(OutlineTint tint) {
  UnitToken* t = token_.get();
  if (!t) return;
  switch (tint) {
    case OutlineTint::Default: t->restoreOutline(); break;
    case OutlineTint::Red: t->tintOutline(colors::red); break;
    case OutlineTint::White: t->tintOutline(colors::white); break;
  }
}

void UnitOnGrid::clearGridPosition() {
  // The walker's cell and the state's i and j go together, so neither still names a cell the other
  // has let go.
  walker_.forgetCell();
  unit_.state().i.reset();
  unit_.state().j.reset();
}

void UnitOnGrid::returnToSnapPoint(GridDone onComplete) {
  walker_.returnToSnapPoint([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

void UnitOnGrid::performAction(GridUnit& target, vostrel::ActionDone onComplete) {
  if (hooks_.performAction) {
    hooks_.performAction(*this, target, std::move(onComplete));
    return;
  }
  // Without a hook the action still completes, with no move and the action "none", so a caller
  // waiting for the completion can go on.
  if (onComplete) onComplete(std::nullopt, vostrel::ActionInfo{{"action", "none"}});
}

void UnitOnGrid::endAction(std::optional<Cell> move, const vostrel::ActionInfo& action) {
  if (endAction_) endAction_(move, action);
}

TouchGuards UnitOnGrid::touchGuards() const {
  const UnitToken* t = token_.get();
  TouchGuards guards{.touchable = unit_.state().touchable,
                     .onCell = walker_.area() != nullptr,
                     .hitTestable = t && t->touchArea() && t->touchArea()->isHitTestable};
  const UnitOnGrid* acting = hooks_.actingUnit ? hooks_.actingUnit() : nullptr;
  if (acting) {
    const UnitToken* actingToken = acting->token();
    // Either sign of movement counts: the state's flag, or the token's own while the token exists.
    guards.actingUnitMoving =
        acting->character().state().moving || (actingToken && actingToken->isMoving);
    guards.actingUnitIsOther = acting != this;
    // Asked only for another unit, since takesTouch() does not look at the zone when this unit is
    // the acting one.
    if (guards.actingUnitIsOther) guards.withinActingZone = acting->character().withinZoc(&unit_);
  }
  return guards;
}

void UnitOnGrid::focusTouches(platform::DisplayObject* object, platform::TouchId touch) {
  if (hooks_.focusTouches) hooks_.focusTouches(object, touch);
}

}  // namespace vostrel::battle
