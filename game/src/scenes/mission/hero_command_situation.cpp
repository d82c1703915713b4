/*
 * Turns each question about a target into a call on the acting hero's battle unit, after
 * unwrapping the target to the battle unit it carries. Zone, range and line of sight are measured
 * from the standing cell when that differs from the hero's own cell, so the answers follow a hero
 * dragged on the grid while its unit still holds the old cell.
 */
#include "scenes/mission/hero_command_situation.hpp"

#include "battle/units/character_grid_unit.hpp"

namespace vostrel::scenes {
namespace {

// The battle unit behind a grid unit; null for a token that stands in for none.
const battle::Character* unitOf(const GridUnit& target) {
  // The pointer form of dynamic_cast yields null on a mismatch, so each caller tests the result
  // and answers false.
  const auto* standIn = dynamic_cast<const battle::CharacterGridUnit*>(&target);
  return standIn ? &standIn->character() : nullptr;
}

}  // namespace

bool HeroCommandSituation::freeCommandsAllowed() const {
  return uses_.freeCommands && uses_.freeCommands();
}

std::optional<Cell> HeroCommandSituation::movedTo() const {
  // With the hero's own cell at (2, 3), a standing cell of (2, 3) gives none, while (4, 3) gives
  // (4, 3).
  if (!uses_.standing || uses_.standing == uses_.hero.getCell()) return std::nullopt;
  return uses_.standing;
}

bool HeroCommandSituation::isAlly(const GridUnit& target) const {
  const battle::Character* other = unitOf(target);
  return other && uses_.hero.isAlly(*other);
}

bool HeroCommandSituation::withinZoc(const GridUnit& target) const {
  const battle::Character* other = unitOf(target);
  if (!other) return false;
  if (const std::optional<Cell> from = movedTo()) return uses_.hero.withinZocFrom(*from, other);
  return uses_.hero.withinZoc(other);
}

bool HeroCommandSituation::withinRange(const GridUnit& target) const {
  const battle::Character* other = unitOf(target);
  if (!other) return false;
  if (const std::optional<Cell> from = movedTo()) {
    return uses_.hero.withinRangeFrom(*from, other, std::nullopt, false).within;
  }
  return uses_.hero.withinRange(other).within;
}

bool HeroCommandSituation::hasLineOfSight(const GridUnit& target) const {
  const battle::Character* other = unitOf(target);
  if (!other) return false;
  const battle::CombatExtra extra = uses_.hero.getCombatExtra(other, movedTo());
  // A combat extra that carries no line of sight value counts as blocked.
  return extra.lineofSight.value_or(false);
}

bool HeroCommandSituation::losesTurnToBoard() const {
  return uses_.hero.willGetBoardDamage(true).losesTurn;
}

}  // namespace vostrel::scenes
