#pragma once
// What the board asks of a battle unit: its movement rules and what line of sight needs. The battle unit implements it;
// the board only borrows units and compares them by identity.
#include <memory>
#include <optional>

#include "core/grid_geometry.hpp"

namespace vostrel {

class Mover;

struct MoveCost {
  int cost = 1;
  bool closed = false;  // may be crossed but not ended on
};

struct HeightCost {
  int cost = 0;
  bool possible = true;
};

// A unit's move costs and zone answers for the many cells of one query, with what does not
// depend on the cell worked out once. It answers as the unit would while the board and the
// units stay as they were when it was made, so it lives no longer than one query.
class MoveRules {
 public:
  virtual ~MoveRules() = default;
  virtual MoveCost moveCost(int i, int j) const = 0;
  virtual bool isOtherZocArea(int i, int j) const = 0;
};

// Asks the unit cell by cell: for movers with nothing to work out once.
class AskingMoveRules : public MoveRules {
 public:
  explicit AskingMoveRules(const Mover& unit) : unit_(unit) {}
  MoveCost moveCost(int i, int j) const override;
  bool isOtherZocArea(int i, int j) const override;

 private:
  const Mover& unit_;
};

class Mover {
 public:
  virtual ~Mover() = default;

  virtual int getId() const = 0;
  // The unit's own cell (`i`, `j`); nothing while it has none.
  virtual std::optional<Cell> getCell() const = 0;

  virtual MoveCost getMoveCost(int i, int j) const = 0;
  virtual HeightCost getHeightCost(int i1, int j1, int i2, int j2) const = 0;
  virtual bool canPass(const Mover& other) const = 0;
  virtual bool canStand(int i, int j) const = 0;
  virtual bool isOtherZocArea(int i, int j) const = 0;
  virtual int getClearance() const = 0;
  virtual int getMovement() const = 0;
  virtual int getTeam() const = 0;
  virtual bool isAlly(const Mover& other) const = 0;
  virtual bool isOpen() const = 0;
  // The same answers as getMoveCost and isOtherZocArea, for one query over many cells.
  virtual std::unique_ptr<MoveRules> moveRules() const {
    return std::make_unique<AskingMoveRules>(*this);
  }

  // What line of sight asks; the defaults are those of a unit without statuses.
  virtual std::optional<Cell> getLastCell() const { return getCell(); }  // kept while KO
  virtual bool isKO() const { return false; }
  virtual bool isHide() const { return false; }
  virtual bool isBlind() const { return false; }
  virtual bool isFallen() const { return false; }
  virtual bool isImmaterial() const { return false; }
  virtual bool isSonarVision() const { return false; }
  virtual bool isIgnoreObstacles() const { return false; }
  virtual bool isNightVision() const { return false; }
  virtual int getAccuracy() const { return 100; }
  virtual int getCoverRatio() const { return 50; }
};

inline MoveCost AskingMoveRules::moveCost(int i, int j) const { return unit_.getMoveCost(i, j); }
inline bool AskingMoveRules::isOtherZocArea(int i, int j) const {
  return unit_.isOtherZocArea(i, j);
}

}  // namespace vostrel
