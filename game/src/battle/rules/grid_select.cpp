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

// The tests are alternatives: one that holds is enough. With no team, notTeam or filter set no
// unit passes, so occupied by itself opens no cell.
bool unitPasses(const SelectAreaOptions& options, const GridUnit& unit) {
  if (options.team && unit.isAllyOfTeam(*options.team)) return true;
  if (options.notTeam && !unit.isAllyOfTeam(*options.notTeam)) return true;
  return options.filter && options.filter(unit);
}

}  // namespace

// Later steps override earlier ones: occupancy may open the cell, isSelf opens the source's own
// cell regardless, then walls and the exclude options have the last word.
GridModel::AreaVerdict GridModel::judgeCell(const GridCell& cell, const SelectAreaOptions& options,
                                            std::optional<Cell> from,
                                            const SightEnd& origin) const {
  AreaVerdict verdict;
  // The eight neighbours pass whatever the range. With range 1 the offset (1, 1) has Manhattan
  // distance 2 but stays in, while (2, 0) is out.
  if (options.range && from && chebyshevDistance(from->x, from->y, cell.i, cell.j) > 1 &&
      manhattanDistance(from->x, from->y, cell.i, cell.j) > *options.range) {
    return verdict;  // out of range: closed
  }
  if (!hasLineOfSight(origin, SightEnd::at(cell.i, cell.j), options.strict).visible) {
    verdict.seen = false;
    return verdict;
  }
  if (const GridUnit* unit = cell.character) {
    if (options.occupied) {
      // unitPassed stays true even if a wall or an exclude option closes the cell below, so
      // selectArea can list a unit whose cell it leaves out.
      verdict.unitPassed = unitPasses(options, *unit);
      verdict.open = verdict.unitPassed;
    }
  } else if (options.empty) {
    verdict.open = true;
  }
  if (options.isSelf && from && from->x == cell.i && from->y == cell.j) verdict.open = true;
  const auto has = [&cell, this](int kind) {
    return getBoardEffectAtPosition(cell.i, cell.j, kind) != nullptr;
  };
  const bool wall = has(Kind::WALL), hole = has(Kind::HOLE), smoke = has(Kind::SMOKE),
             fire = has(Kind::FIRE);
  if (wall) verdict.open = false;
  // excludeSafety closes a cell that has none of the four effects.
  if ((hole && options.excludeHole) || (smoke && options.excludeSmoke) ||
      (fire && options.excludeFire) ||
      (options.excludeSafety && !wall && !hole && !smoke && !fire))
    verdict.open = false;
  return verdict;
}

SelectedArea GridModel::selectArea(const SelectAreaOptions& options) {
  SelectedArea picked;
  // A source unit without a cell still goes on; judgeCell then skips its range and isSelf tests.
  const std::optional<Cell> from = options.source ? options.source->getCell() : options.sourceCell;
  if (!options.source && !from) return picked;
  const SightEnd origin = options.source ? SightEnd::of(*options.source)
                                         : SightEnd::at(from->x, from->y);
  for (GridCell& cell : cells_) {
    const AreaVerdict verdict = judgeCell(cell, options, from, origin);
    if (!verdict.seen) continue;  // a cell out of sight keeps whatever state it had
    setOpen(cell, verdict.open);
    if (verdict.unitPassed) picked.units.push_back(cell.character);
    if (cell.selectable) picked.cells.push_back(&cell);
  }
  return picked;
}

// Judges cells as selectArea does but leaves isClosed and selectable as they are, so asking
// doesn't disturb a selection under way.
std::vector<Cell> GridModel::areaCells(const SelectAreaOptions& options) const {
  std::vector<Cell> open;
  const std::optional<Cell> from = options.source ? options.source->getCell() : options.sourceCell;
  if (!options.source && !from) return open;
  const SightEnd origin = options.source ? SightEnd::of(*options.source)
                                         : SightEnd::at(from->x, from->y);
  for (const GridCell& cell : cells_) {
    const AreaVerdict verdict = judgeCell(cell, options, from, origin);
    if (verdict.seen && verdict.open) open.push_back({cell.i, cell.j});
  }
  return open;
}

// Keeps the options in selection_, which is what puts touchCell into picking mode; a call during a
// selection replaces the earlier one.
std::vector<GridCell*> GridModel::getTouchArea(SelectAreaOptions options) {
  selection_ = std::move(options);
  SelectedArea picked = selectArea(*selection_);
  updateGrid();
  return picked.cells;
}

}  // namespace vostrel
