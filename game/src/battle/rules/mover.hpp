#pragma once
// What the board asks of a battle unit: its movement rules and what line of sight needs. The battle unit implements it;
// the board only borrows units and compares them by identity.
#include <optional>

#include "core/grid_geometry.hpp"

namespace vostrel {

struct MoveCost {
  int cost = 1;
  bool closed = false;  // may be crossed but not ended on
};

struct HeightCost {
  int cost = 0;
  bool possible = true;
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

}  // namespace vostrel
