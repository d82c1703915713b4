// Area selection: which cells a skill or the player may pick from a source unit or cell.
#include <optional>

#include "battle/rules/grid_model.hpp"
#include "core/defines_battle.hpp"

namespace vostrel {
namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;

void setOpen(GridCell& cell, bool open) {
  cell.isClosed = !open;
  cell.selectable = open;
}

bool unitPasses(const SelectAreaOptions& options, const GridUnit& unit) {
  if (options.team && unit.isAllyOfTeam(*options.team)) return true;
  if (options.notTeam && !unit.isAllyOfTeam(*options.notTeam)) return true;
  return options.filter && options.filter(unit);
}

}  // namespace

SelectedArea GridModel::selectArea(const SelectAreaOptions& options) {
  SelectedArea picked;
  const std::optional<Cell> from = options.source ? options.source->getCell() : options.sourceCell;
  if (!options.source && !from) return picked;
  const SightEnd origin = options.source ? SightEnd::of(*options.source)
                                         : SightEnd::at(from->x, from->y);
  for (GridCell& cell : cells_) {
    if (options.range && from && chebyshevDistance(from->x, from->y, cell.i, cell.j) > 1 &&
        manhattanDistance(from->x, from->y, cell.i, cell.j) > *options.range) {
      setOpen(cell, false);
      continue;
    }
    // A cell out of sight keeps whatever state it had.
    if (!hasLineOfSight(origin, SightEnd::at(cell.i, cell.j), options.strict).visible) continue;
    setOpen(cell, false);
    if (GridUnit* unit = cell.character) {
      if (options.occupied) {
        setOpen(cell, true);
        if (unitPasses(options, *unit))
          picked.units.push_back(unit);
        else
          setOpen(cell, false);
      }
    } else if (options.empty) {
      setOpen(cell, true);
    }
    if (options.isSelf && from && from->x == cell.i && from->y == cell.j) setOpen(cell, true);
    const auto has = [&cell, this](int kind) {
      return getBoardEffectAtPosition(cell.i, cell.j, kind) != nullptr;
    };
    const bool wall = has(Kind::WALL), hole = has(Kind::HOLE), smoke = has(Kind::SMOKE),
               fire = has(Kind::FIRE);
    if (wall) setOpen(cell, false);
    if ((hole && options.excludeHole) || (smoke && options.excludeSmoke) ||
        (fire && options.excludeFire) ||
        (options.excludeSafety && !wall && !hole && !smoke && !fire))
      setOpen(cell, false);
    if (cell.selectable) picked.cells.push_back(&cell);
  }
  return picked;
}

std::vector<GridCell*> GridModel::getTouchArea(SelectAreaOptions options) {
  selection_ = std::move(options);
  SelectedArea picked = selectArea(*selection_);
  updateGrid();
  return picked.cells;
}

}  // namespace vostrel
