#pragma once
// What a battle unit reads of the board: the logical board, the effects and height of a cell,
// and the line of sight between two ends.
#include "battle/rules/board.hpp"
#include "battle/rules/line_of_sight.hpp"

namespace vostrel::battle {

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
};

}  // namespace vostrel::battle
