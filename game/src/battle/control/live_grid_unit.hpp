#pragma once
// A battle unit as the battle's rules put it on the grid: it answers the grid's questions
// through the unit (movement, sight, side, range) and only stands on a cell, so the grid's
// area rules, pickers and focus see who stands where. The drawn token is the presenter's; a
// drag on the grid only moves this stand-in, and the unit's own cell stays as the board has it.
#include <optional>

#include "battle/rules/grid_model.hpp"
#include "battle/units/character.hpp"

namespace vostrel::battle {

class LiveGridUnit final : public GridUnit {
 public:
  explicit LiveGridUnit(Character& unit) : unit_(unit) {}
  ~LiveGridUnit() override { leaveCell(); }
  LiveGridUnit(const LiveGridUnit&) = delete;
  LiveGridUnit& operator=(const LiveGridUnit&) = delete;

  Character& character() const { return unit_; }
  // The cell it stands on; none while off the grid.
  GridCell* cell() const { return cell_; }
  // Takes it off its cell, leaving the unit's own cell alone.
  void leaveCell();

  // --- Mover, forwarded to the unit
  int getId() const override { return unit_.getId(); }
  std::optional<Cell> getCell() const override { return unit_.getCell(); }
  std::optional<Cell> getLastCell() const override { return unit_.getLastCell(); }
  MoveCost getMoveCost(int i, int j) const override { return unit_.getMoveCost(i, j); }
  HeightCost getHeightCost(int a, int b, int c, int d) const override {
    return unit_.getHeightCost(a, b, c, d);
  }
  bool canPass(const Mover& other) const override { return unit_.canPass(unwrap(other)); }
  bool canStand(int i, int j) const override { return unit_.canStand(i, j); }
  bool isOtherZocArea(int i, int j) const override { return unit_.isOtherZocArea(i, j); }
  int getClearance() const override { return unit_.getClearance(); }
  int getMovement() const override { return unit_.getMovement(); }
  int getTeam() const override { return unit_.getTeam(); }
  bool isAlly(const Mover& other) const override { return unit_.isAlly(unwrap(other)); }
  bool isOpen() const override { return unit_.isOpen(); }
  bool isKO() const override { return unit_.isKO(); }
  bool isHide() const override { return unit_.isHide(); }
  bool isBlind() const override { return unit_.isBlind(); }
  bool isFallen() const override { return unit_.isFallen(); }
  bool isImmaterial() const override { return unit_.isImmaterial(); }
  bool isSonarVision() const override { return unit_.isSonarVision(); }
  bool isIgnoreObstacles() const override { return unit_.isIgnoreObstacles(); }
  bool isNightVision() const override { return unit_.isNightVision(); }
  int getAccuracy() const override { return unit_.getAccuracy(); }
  int getCoverRatio() const override { return unit_.getCoverRatio(); }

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
  // The player's commands come through the scene's command answers, not the grid's drop.
  void performAction(GridUnit& target, vostrel::ActionDone onComplete) override;
  bool hasEndAction() const override { return false; }
  void endAction(std::optional<Cell>, const vostrel::ActionInfo&) override {}

 private:
  static const Mover& unwrap(const Mover& other);
  void takeCell(GridCell& cell);

  Character& unit_;
  GridCell* cell_ = nullptr;
};

}  // namespace vostrel::battle
