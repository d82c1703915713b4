#pragma once
// What a battle unit reads of the board: the logical board, the effects and height of a cell,
// the line of sight between two ends, and the cells an area pick would offer.
#include <optional>
#include <vector>

#include "battle/rules/board.hpp"
#include "battle/rules/line_of_sight.hpp"

namespace vostrel::battle {

// An area pick around a unit, as the grid's area selection reads it: the cells within `range`
// (Manhattan; the eight neighbours always count) in the unit's line of sight that are empty or
// occupied as asked, never a wall, less the hazards excluded.
struct AreaQuery {
  int range = 0;
  bool empty = false, occupied = false;
  bool excludeHole = false, excludeSmoke = false, excludeFire = false;
  bool excludeSafety = false;  // only cells with a hole, smoke or fire stay
};

class BoardQueries {
 public:
  virtual ~BoardQueries() = default;
  virtual Board& board() = 0;
  virtual const Board& board() const = 0;
  // Whether a board effect of that kind (C::BOARD_EFFECTS::KINDS) lies on the cell.
  virtual bool hasEffect(int i, int j, int kind) const = 0;
  // The cell's height level k; 0 off the board.
  virtual int heightAt(int i, int j) const = 0;
  virtual SightResult lineOfSight(const SightEnd& origin, const SightEnd& target,
                                  bool strict) const = 0;
  // The cells the area pick from the unit's cell offers, column by column. A plain list: no
  // cell is marked, so a rival's or a confused unit's random pick leaves the board as it was.
  virtual std::vector<Cell> areaCells(const Mover& source, const AreaQuery& query) const = 0;
};

}  // namespace vostrel::battle
