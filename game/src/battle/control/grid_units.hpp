#pragma once
// The battle's units on the grid: one stand-in per unit (LiveGridUnit), kept for the life of
// the scene, and the grid's cells made to hold the units the board has on its spots. The board
// is where units stand; every move, placement and removal reaches the grid through `sync`, so
// a moved unit frees its old cell and a removed or side-lined one stands on none.
#include <memory>
#include <unordered_map>
#include <vector>

#include "battle/control/live_grid_unit.hpp"
#include "battle/rules/board.hpp"
#include "battle/rules/grid_model.hpp"
#include "battle/units/character.hpp"

namespace vostrel::battle {

class GridUnits {
 public:
  GridUnits() = default;
  GridUnits(const GridUnits&) = delete;
  GridUnits& operator=(const GridUnits&) = delete;

  // Every stand-in, made now or later, hands the player's taps to `taps` (none: to nobody).
  void setCommandTaps(HeroCommandTaps* taps);
  // The unit's stand-in, made on first ask; it outlives its unit's time on the board, so the
  // grid never holds a dangling pointer to it.
  LiveGridUnit& of(Character& unit);
  // The battle unit behind a grid token; null for a token that is none of these stand-ins.
  Character* characterOn(const GridUnit& token) const;
  // Each unit on a board spot stands on that cell; stand-ins of units at the side or off the
  // board stand on none. Cells holding a token that is not one of these stay as they are.
  void sync(const Board& board, GridModel& grid,
            const std::vector<std::unique_ptr<Character>>& units);
  // Takes the unit off the grid: its cell emptied and the grid's focus dropped when it was the
  // unit.
  void leave(const Character& unit, GridModel* grid);

 private:
  std::unordered_map<const Character*, std::unique_ptr<LiveGridUnit>> units_;
  std::unordered_map<const GridUnit*, Character*> byToken_;
  HeroCommandTaps* taps_ = nullptr;
};

}  // namespace vostrel::battle
