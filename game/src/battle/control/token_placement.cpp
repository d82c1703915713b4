/*
 * Settles the cell for a new unit by asking the unit itself whether it can stand there, and logs
 * each outcome.
 */
#include "battle/control/token_placement.hpp"

#include "battle/units/character.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {

std::optional<Cell> placementCell(const Character& unit, std::optional<Cell> wanted,
                                  const Board& board) {
  // An absent coordinate would pass the grid's bounds test; it never indexes the board.
  if (!wanted) {
    platform::print("ERROR", "cannot place token", unit.getId(), "no cell");
    return std::nullopt;
  }
  if (unit.canStand(wanted->x, wanted->y)) {
    platform::print("INFO", "can stand at position", wanted->x, wanted->y);
    return wanted;
  }
  platform::print("WARN", "cannot stand at position", wanted->x, wanted->y);
  // The search gets the unit's own standing test, so a nearby cell is judged on the same terms as
  // the wanted one. No result means the unit stays without a cell.
  const std::optional<Cell> nearby = board.getNearestOpenPosition(
      wanted->x, wanted->y, [&unit](int i, int j) { return unit.canStand(i, j); });
  if (!nearby) {
    platform::print("ERROR", "cannot place token", unit.getId(), wanted->x, wanted->y);
    return std::nullopt;
  }
  platform::print("INFO", "found nearby position", nearby->x, nearby->y);
  return nearby;
}

}  // namespace vostrel::battle
