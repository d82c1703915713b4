/*
 * Asks the board for a route to a single cell from the given origin and keeps the coordinates of
 * its simplified path, in walking order.
 */
#include "battle/rules/board_simple_path.hpp"

namespace vostrel::battle {

std::optional<std::vector<Cell>> boardSimplePath(const Board& board, const Mover& unit, Cell from,
                                                 Cell to) {
  const auto results = board.characterGetPathToTargets(unit, {PathTarget{to}}, from);
  // One target gives at most one result, so reading the front is enough.
  if (results.empty() || results.front().path.empty()) return std::nullopt;
  std::vector<Cell> cells;
  cells.reserve(results.front().simplePath.size());
  for (const PathEntry& e : results.front().simplePath) cells.push_back({e.x, e.y});
  return cells;
}

}  // namespace vostrel::battle
