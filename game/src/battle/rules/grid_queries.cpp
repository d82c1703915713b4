// Who stands where and which board effects lie on a cell or around it.
#include <array>

#include <platform/log.hpp>

#include "battle/rules/grid_model.hpp"
#include "core/defines_battle.hpp"

namespace vostrel {
namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;

// Clockwise from above, after the cell itself.
constexpr std::array<Cell, 9> kAroundOrder{{{0, 0}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1},
                                            {-1, 1}, {-1, 0}, {-1, -1}}};
// Row by row, far row first.
constexpr std::array<Cell, 9> kBlockOrder{{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0},
                                           {-1, 1}, {0, 1}, {1, 1}}};

}  // namespace

// Clears both sides of the link, the cell's pointer and the unit's own position, but only when the
// cell holds this very unit. A late call for a unit that has already left can't push out the one
// who stands there now.
void GridModel::removeCharacterAtPosition(GridUnit& unit, int i, int j) {
  GridCell* cell = getArea(i, j);
  if (!cell || cell->character != &unit) return;
  cell->character = nullptr;
  unit.clearGridPosition();
}

// The centre comes first in the order, so with includeSelf its unit leads the list. Around (4, 4)
// the next cells asked are (4, 3), (5, 3) and (5, 4).
std::vector<GridUnit*> GridModel::getCharactersWithinArea(int i, int j, bool includeSelf) const {
  std::vector<GridUnit*> found;
  for (const Cell& d : kAroundOrder) {
    if (d == Cell{0, 0} && !includeSelf) continue;
    if (GridUnit* unit = getCharacterAtPosition(i + d.x, j + d.y)) found.push_back(unit);
  }
  return found;
}

// Takes at most one effect of the kind from a cell; the centre counts too, as the fifth of nine.
std::vector<GridEffect*> GridModel::getBoardEffectInZOC(int i, int j, int kind) const {
  std::vector<GridEffect*> found;
  for (const Cell& d : kBlockOrder)
    if (GridEffect* effect = getBoardEffectAtPosition(i + d.x, j + d.y, kind)) found.push_back(effect);
  return found;
}

GridEffect* GridModel::getTrigger(int i, int j) const {
  return getBoardEffectAtPosition(i, j, Kind::TRIGGER);
}

std::vector<GridEffect*> GridModel::getWalls() const {
  std::vector<GridEffect*> walls;
  for (const GridCell& cell : cells_)
    if (GridEffect* wall = getBoardEffectAtPosition(cell.i, cell.j, Kind::WALL)) walls.push_back(wall);
  return walls;
}

std::vector<GridEffect*> GridModel::getDamageEffectsAtPosition(int i, int j) const {
  std::vector<GridEffect*> found;
  // Smoke with a sub-kind counts even when it does no damage of its own. Outside the grid the list
  // stays empty.
  if (const GridCell* cell = getArea(i, j))
    for (GridEffect* effect : cell->boardEffects)
      if (effect->hurts() || (effect->kind() == Kind::SMOKE && effect->hasSubKind()))
        found.push_back(effect);
  return found;
}

// Lists every boost on the cell, where getBoardEffectAtPosition would give a single one.
std::vector<GridEffect*> GridModel::getBoostEffectsAtPosition(int i, int j) const {
  std::vector<GridEffect*> found;
  if (const GridCell* cell = getArea(i, j))
    for (GridEffect* effect : cell->boardEffects)
      if (effect->kind() == Kind::BOOST) found.push_back(effect);
  return found;
}

// Hands back the cell's own list, now empty, so what the caller adds to it lands on the cell. The
// effects themselves are not destroyed, as the list holds plain pointers.
std::vector<GridEffect*>* GridModel::clearEffectsAtPosition(int i, int j) {
  GridCell* cell = getArea(i, j);
  if (!cell) {
    platform::print("ERROR", "clearEffectsAtPosition outside the grid", "i", i, "j", j);
    return nullptr;
  }
  cell->boardEffects = {};
  return &cell->boardEffects;
}

}  // namespace vostrel
