/*
 * Stamps a cell into a copy of a token spec and passes it to the laying unit, or completes at once
 * without a usable cell.
 */
#include "battle/skills/monster_kit_tokens.hpp"

namespace vostrel::battle::skills::monster {

void layToken(Character& layer, const BoardEffectSpec& spec, std::optional<Cell> cell,
              Completion placed) {
  // The empty cell is tested first because the bounds check reads through it.
  if (!cell || layer.isOutOfField(cell->x, cell->y)) return placed();
  BoardEffectSpec laid = spec;
  laid.i = cell->x;
  laid.j = cell->y;
  layer.addBoardToken(laid, cell->x, cell->y, std::move(placed));
}

}  // namespace vostrel::battle::skills::monster
