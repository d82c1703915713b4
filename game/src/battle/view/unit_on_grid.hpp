#pragma once
// Where the battle unit, its token and the grid meet: the headless unit answers the grid as a
// GridUnit (its movement rules forwarded, its walk and marker through the walker), the token's
// touches reach the grid through it, and it reads the unit's statuses into the token's
// per-frame update. The battle controller owns one per unit on the board.
#include <functional>
#include <optional>

#include "battle/rules/grid_model.hpp"
#include "battle/units/character.hpp"
#include "battle/units/character_grid_unit.hpp"
#include "battle/view/unit_token.hpp"
#include "battle/view/unit_walk.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::battle {

class UnitOnGrid;

struct UnitOnGridHooks {
  // The battle's acting unit; nothing between turns.
  std::function<const UnitOnGrid*()> actingUnit{};
  // Gives the stage's touch focus to the object, or takes it back (nullptr).
  std::function<void(platform::DisplayObject* object, platform::TouchId touch)> focusTouches{};
  // The player's command flow for a hero dropped or tapped onto `target`.
  std::function<void(UnitOnGrid& hero, GridUnit& target, vostrel::ActionDone done)> performAction{};
};

// The side a unit's token shows: its facing, outline and marker colours.
TokenSide sideOf(const Character& unit);

// What the token's per-frame update reads of the unit.
AnimateState animateStateOf(const Character& unit);

class UnitOnGrid final : public CharacterGridUnit, public UnitTouchHost {
 public:
  // The unit, its token, the grid and the view outlive it; the token may leave the display
  // first.
  UnitOnGrid(Character& unit, UnitToken& token, WalkParts parts, WalkHooks walk,
             UnitOnGridHooks hooks);

  UnitToken* token() const { return token_.get(); }
  UnitWalker& walker() { return walker_; }
  const UnitWalker& walker() const { return walker_; }

  // The acting unit: not touchable, its marker lit; idle again, its path line fades.
  void setActive(bool active);
  // The per-frame update.
  void animate();
  // Installed by the controller for the player's turn only.
  void setEndAction(vostrel::ActionDone endAction) { endAction_ = std::move(endAction); }
  void clearEndAction() { endAction_ = nullptr; }
  // Leaves its cell: marker dark, path line faded, the cell let go.
  void removeFromGrid();


  // --- GridToken and GridUnit
  std::optional<double> snapX() const override;
  double currentX() const override;
  void toFront() override;
  void setGridPosition(GridCell& cell, GridDone onComplete) override;
  bool isPlayer() const override { return unit_.isPlayer(); }
  bool isEnemy() const override { return unit_.isEnemy(); }
  bool isNeutral() const override { return unit_.isNeutral(); }
  bool isAllyOfTeam(int team) const override { return unit_.isAlly(team); }
  bool restsAtSnapPoint() const override { return walker_.restsAtSnapPoint(); }
  bool withinRange(int i, int j) const override;
  void setOutline(OutlineTint tint) override;
  void clearGridPosition() override;
  void returnToSnapPoint(GridDone onComplete) override;
  void markArea(GridCell& cell) override { walker_.markArea(&cell); }
  void performAction(GridUnit& target, vostrel::ActionDone onComplete) override;
  bool hasEndAction() const override { return static_cast<bool>(endAction_); }
  void endAction(std::optional<Cell> move, const vostrel::ActionInfo& action) override;

  // --- UnitTouchHost
  TouchGuards touchGuards() const override;
  GridCell* cell() override { return walker_.area(); }
  GridCell* cellAt(int i, int j) override { return grid_.getArea(i, j); }
  bool tapCell(GridCell& cell, int numTaps) override { return grid_.tapCell(cell, numTaps); }
  bool touchCell(GridCell& cell, TouchPhase phase) override { return grid_.touchCell(cell, phase); }
  void touchBegan() override { grid_.touchBeganOnUnit(*this); }
  void focusTouches(platform::DisplayObject* object, platform::TouchId touch) override;

 private:

  platform::Ref<UnitToken> token_;
  GridModel& grid_;
  UnitOnGridHooks hooks_;
  UnitWalker walker_;
  vostrel::ActionDone endAction_;
};

}  // namespace vostrel::battle
