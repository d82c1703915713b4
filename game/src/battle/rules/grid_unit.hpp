#pragma once
// What the battle grid reads of the tokens on its cells: units and board effects. The battle
// unit and the board effect implement these; the grid only borrows them and compares them by
// identity.
#include <functional>
#include <optional>

#include "battle/rules/mover.hpp"
#include "core/grid_geometry.hpp"
#include "platform/json.hpp"

namespace vostrel {

struct GridCell;

using GridDone = std::function<void()>;

// Anything the grid stacks in drawing order and places on a cell.
class GridToken {
 public:
  virtual ~GridToken() = default;
  // The row the token stands on; nothing while it has none.
  virtual std::optional<int> gridRow() const = 0;
  // Where the token rests (`snapX`); nothing before it has been placed.
  virtual std::optional<double> snapX() const = 0;
  virtual double currentX() const = 0;
  virtual void toFront() = 0;
  // Moves the token onto the cell; the token takes the cell and refreshes the grid on arrival.
  virtual void setGridPosition(GridCell& cell, GridDone onComplete) = 0;
};

// The colour a unit's outline shows: its own, red for a target, white for a neutral target
// (faded to over 150 ms by the unit's display).
enum class OutlineTint { Default, Red, White };

// The record of a chosen action ({"action": "none"} when the player backed out).
using ActionInfo = platform::Json;
using ActionDone = std::function<void(std::optional<Cell> move, const ActionInfo& action)>;

class GridUnit : public Mover, public GridToken {
 public:
  std::optional<int> gridRow() const override {
    const auto c = getCell();
    return c ? std::optional<int>(c->y) : std::nullopt;
  }

  virtual bool isPlayer() const = 0;
  virtual bool isEnemy() const = 0;
  virtual bool isNeutral() const = 0;
  // Whether a team of C::TEAM counts as this unit's side.
  virtual bool isAllyOfTeam(int team) const = 0;
  // The token's x and y equal its snap point.
  virtual bool restsAtSnapPoint() const = 0;
  // Within the unit's range (Manhattan) or its zone of control.
  virtual bool withinRange(int i, int j) const = 0;
  virtual void setOutline(OutlineTint tint) = 0;
  // Drops the unit's `i` and `j` (taken off its cell).
  virtual void clearGridPosition() = 0;
  virtual void returnToSnapPoint(GridDone onComplete) = 0;
  virtual void markArea(GridCell& cell) = 0;
  virtual void performAction(GridUnit& target, ActionDone onComplete) = 0;
  // Installed only during the player's turn.
  virtual bool hasEndAction() const = 0;
  virtual void endAction(std::optional<Cell> move, const ActionInfo& action) = 0;
};

class GridEffect : public GridToken {
 public:
  virtual int kind() const = 0;  // C::BOARD_EFFECTS::KINDS
  virtual bool isFloor() const = 0;
  virtual int team() const = 0;  // C::TEAM
  virtual bool isActivated() const = 0;
  virtual void setVisible(bool visible) = 0;
  // It has a `damage` or a `damageRatio`.
  virtual bool hurts() const = 0;
  // A status gas carries a sub-kind.
  virtual bool hasSubKind() const = 0;
};

}  // namespace vostrel
