#pragma once
// A battle unit as the battle's rules put it on the grid: it answers the grid's questions
// through the unit (movement, sight, side, range) and only stands on a cell, so the grid's
// area rules, pickers and focus see who stands where. The drawn token is the presenter's; a
// drag on the grid only moves this stand-in, and the unit's own cell stays as the board has it.
#include <optional>

#include "battle/control/hero_command_taps.hpp"
#include "battle/rules/grid_model.hpp"
#include "battle/units/character.hpp"
#include "battle/units/character_grid_unit.hpp"

namespace vostrel::battle {

class LiveGridUnit final : public CharacterGridUnit {
 public:
  explicit LiveGridUnit(Character& unit) : CharacterGridUnit(unit) {}
  ~LiveGridUnit() override { leaveCell(); }
  LiveGridUnit(const LiveGridUnit&) = delete;
  LiveGridUnit& operator=(const LiveGridUnit&) = delete;

  // The cell it stands on; none while off the grid.
  GridCell* cell() const { return cell_; }
  // Takes it off its cell, leaving the unit's own cell alone.
  void leaveCell();
  // Who answers the player's taps while this unit's turn waits on them; none: nobody does.
  void setCommandTaps(HeroCommandTaps* taps) { taps_ = taps; }

  // --- GridToken: it rests on its cell's centre and draws nothing itself
  std::optional<int> gridRow() const override;
  std::optional<double> snapX() const override;
  double currentX() const override { return snapX().value_or(0); }
  void toFront() override {}
  void setGridPosition(GridCell& cell, GridDone onComplete) override;

  // --- GridUnit
  bool isPlayer() const override { return unit_.isPlayer(); }
  bool isEnemy() const override { return unit_.isEnemy(); }
  bool isNeutral() const override { return unit_.isNeutral(); }
  bool isAllyOfTeam(int team) const override { return unit_.isAlly(team); }
  // On the unit's own cell.
  bool restsAtSnapPoint() const override;
  bool withinRange(int i, int j) const override;
  void setOutline(OutlineTint) override {}
  // The grid let go of it: the unit's own cell is the board's, so only the stand-in leaves.
  void clearGridPosition() override { cell_ = nullptr; }
  // Back onto the unit's own cell.
  void returnToSnapPoint(GridDone onComplete) override;
  void markArea(GridCell&) override {}
  // A tap on a unit while this hero waits goes to the command taps; without them (or out of
  // its turn) the tap backs out with "none".
  void performAction(GridUnit& target, vostrel::ActionDone onComplete) override;
  bool hasEndAction() const override { return taps_ && taps_->answers(unit_); }
  void endAction(std::optional<Cell> move, const vostrel::ActionInfo& action) override;

 private:
  void takeCell(GridCell& cell);

  GridCell* cell_ = nullptr;
  HeroCommandTaps* taps_ = nullptr;
};

}  // namespace vostrel::battle
