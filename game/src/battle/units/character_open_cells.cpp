// The free cells around a unit, where a unit it calls in can stand.
#include "battle/units/character.hpp"
#include "core/defines_battle.hpp"

namespace vostrel::battle {

// Walks the board row by row with cells counted from 1, and returns an empty list when the unit
// has no cell.
std::vector<Cell> Character::emptyCellsWithin(int range) const {
  std::vector<Cell> out;
  const std::optional<Cell> from = getCell();
  if (!from) return out;
  const Board& board = sv_.board.board();
  for (int j = 1; j <= board.info().height; ++j) {
    for (int i = 1; i <= board.info().width; ++i) {
      // The eight surrounding cells count whatever the range: with range 1 a diagonal neighbour,
      // at Manhattan distance 2, still qualifies.
      const bool near = chebyshevDistance(from->x, from->y, i, j) <= 1 ||
                        manhattanDistance(from->x, from->y, i, j) <= range;
      if (!near || board.getCharacterAtPosition(i, j)) continue;
      if (sv_.board.hasEffect(i, j, C::BOARD_EFFECTS::KINDS::WALL)) continue;
      if (!sv_.board.lineOfSight(SightEnd::of(*this), SightEnd::at(i, j), false).visible) continue;
      out.push_back({i, j});
    }
  }
  return out;
}

}  // namespace vostrel::battle
