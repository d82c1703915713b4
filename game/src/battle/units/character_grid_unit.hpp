#pragma once
// A battle unit's stand-in on the grid, the half both stand-ins share: every movement, sight
// and side question the grid asks is answered by the unit behind it. The grid hands its rules
// stand-ins, so a question about another stand-in is asked of that one's unit.
#include <optional>

#include "battle/rules/grid_unit.hpp"
#include "battle/units/character.hpp"

namespace vostrel::battle {

class CharacterGridUnit : public GridUnit {
 public:
  explicit CharacterGridUnit(Character& unit) : unit_(unit) {}
  Character& character() const { return unit_; }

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
  std::unique_ptr<MoveRules> moveRules() const override { return unit_.moveRules(); }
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

 protected:
  static const Mover& unwrap(const Mover& other) {
    if (const auto* standIn = dynamic_cast<const CharacterGridUnit*>(&other)) return standIn->character();
    return other;
  }

  Character& unit_;
};

}  // namespace vostrel::battle
