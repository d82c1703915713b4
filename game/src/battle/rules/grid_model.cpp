/*
 * Holds the cells of the battle grid and works out from focus, units and effects how each one
 * looks and what can be attacked. Placing a unit or setting the focus only changes state;
 * updateGrid then recomputes marks, looks and the drawing order in one pass. resetGrid drops the
 * focus, closes the cells and ends with such a refresh, while close only restyles. The optional
 * look is told of each result.
 */
#include "battle/rules/grid_model.hpp"

#include <algorithm>

#include <platform/log.hpp>

#include "battle/rules/grid_layout.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"

namespace vostrel {
namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;

// A trap of any other side stays hidden until it is activated.
bool trapShown(const GridEffect& effect) {
  return effect.isActivated() || effect.team() == C::TEAM::PLAYER || effect.team() == C::TEAM::HERO;
}

CellStyle sideStyle(const GridUnit& unit, CellStyle player, CellStyle enemy, CellStyle other) {
  if (unit.isPlayer()) return player;
  if (unit.isEnemy()) return enemy;
  return other;
}

// Goes by the unit's own position, not by the cell's character pointer; a unit without a position
// stands nowhere.
bool standsOn(const GridUnit& unit, const GridCell& cell) {
  const auto at = unit.getCell();
  return at && at->x == cell.i && at->y == cell.j;
}

}  // namespace

GridModel::GridModel(int width, int height, const std::vector<RaisedCell>& extra, GridOptions options)
    : width_(width), height_(height), options_(options), rows_(gridRows(height)) {
  // These callbacks capture this and read the cells when called, so sight follows the current
  // units and effects. They would point at the wrong object in a copy, and copying is deleted.
  ground_.unitAt = [this](int x, int y) -> const Mover* { return getCharacterAtPosition(x, y); };
  ground_.hasEffect = [this](int x, int y, int kind) {
    return getBoardEffectAtPosition(x, y, kind) != nullptr;
  };
  // Each side is clamped before multiplying, as a negative size would become a huge reservation.
  cells_.reserve(static_cast<std::size_t>(std::max(0, width) * std::max(0, height)));
  // Columns outside, rows inside: getArea computes its index from this order.
  for (int i = 1; i <= width; ++i)
    for (int j = 1; j <= height; ++j) {
      GridCell cell;
      cell.i = i;
      cell.j = j;
      for (const RaisedCell& raised : extra)  // the last entry naming the cell wins
        if (raised.i == i && raised.j == j) cell.k = raised.k;
      const CellPlacement at = placeCell(rows_, i, j, cell.k);
      cell.x = at.x;
      cell.y = at.y;
      cell.xScale = at.xScale;
      cell.yScale = at.yScale;
      cell.grid = this;
      cells_.push_back(std::move(cell));
    }
}

std::unique_ptr<GridModel> createGrid(int width, int height, const std::vector<RaisedCell>& extra,
                                      GridOptions options) {
  return std::make_unique<GridModel>(width, height, extra, options);
}

GridCell* GridModel::getArea(int i, int j) {
  // The size members survive clear(), so the empty test is what stops an index into a cleared
  // grid.
  if (i < 1 || j < 1 || i > width_ || j > height_ || cells_.empty()) return nullptr;
  // With height 5, cell (3, 2) is at index 2 * 5 + 1 = 11.
  return &cells_[static_cast<std::size_t>((i - 1) * height_ + (j - 1))];
}

const GridCell* GridModel::getArea(int i, int j) const {
  return const_cast<GridModel*>(this)->getArea(i, j);
}

bool GridModel::isWithinGrid(std::optional<int> i, std::optional<int> j) const {
  if (!i || !j) return true;
  return *i >= 1 && *i <= width_ && *j >= 1 && *j <= height_;
}

bool GridModel::setToken(GridToken& token, int i, int j) {
  GridCell* cell = getArea(i, j);
  if (!cell) {
    platform::print("ERROR", "setToken outside the grid", "i", i, "j", j);
    return false;
  }
  token.setGridPosition(*cell, {});
  return true;
}

// Off the grid it returns before touching anything, so the unit keeps its former cell. Otherwise
// the former cell is found by scanning them all, and a unit already on the target is replaced
// there.
void GridModel::placeCharacter(GridUnit& unit, int i, int j) {
  GridCell* cell = getArea(i, j);
  if (!cell) return;
  for (GridCell& other : cells_)
    if (other.character == &unit) other.character = nullptr;
  cell->character = &unit;
}

GridUnit* GridModel::getCharacterAtPosition(int i, int j) const {
  const GridCell* cell = getArea(i, j);
  return cell ? cell->character : nullptr;
}

GridEffect* GridModel::getBoardEffectAtPosition(int i, int j, int kind) const {
  const GridCell* cell = getArea(i, j);
  if (!cell) return nullptr;
  for (GridEffect* effect : cell->boardEffects)
    if (effect->kind() == kind) return effect;
  return nullptr;
}

bool GridModel::canAttack(const GridUnit& unit) const {
  return std::ranges::find(unitMarks_, &unit) != unitMarks_.end();
}

// Setting or clearing twice has no further effect, so a unit is listed at most once.
void GridModel::setUnitMark(const GridUnit& unit, bool on) {
  const auto it = std::ranges::find(unitMarks_, &unit);
  if (on && it == unitMarks_.end()) unitMarks_.push_back(&unit);
  if (!on && it != unitMarks_.end()) unitMarks_.erase(it);
}

SightResult GridModel::hasLineOfSight(const SightEnd& origin, const SightEnd& target, bool strict) const {
  return vostrel::hasLineOfSight(ground_, origin, target, false, strict);
}

// On an occupied cell the mark belongs to the unit, which must not be an ally of the focus; an
// empty cell carries its own mark. Both need range and a clear line of sight.
void GridModel::markAttacks(GridCell& cell) {
  if (!focus_) {
    cell.canAttack = false;
    return;
  }
  if (GridUnit* unit = cell.character) {
    // Range first: it is cheap, and sight is asked only where it can matter.
    setUnitMark(*unit, !unit->isAlly(*focus_) && focus_->withinRange(cell.i, cell.j) &&
                           hasLineOfSight(SightEnd::of(*focus_), SightEnd::of(*unit)).visible);
    return;
  }
  cell.canAttack = focus_->withinRange(cell.i, cell.j) &&
                   hasLineOfSight(SightEnd::of(*focus_), SightEnd::at(cell.i, cell.j)).visible;
}

// Starts from a fresh look, so nothing lingers from the last one. Closed outranks selectable, and
// selectable outranks the focus colours.
void GridModel::restyle(GridCell& cell) {
  CellLook look;
  if (focus_) look.circleTint = focus_->isEnemy() ? CircleTint::Enemy : CircleTint::Other;
  if (cell.isClosed) {
    look.ring = RingLook::Hidden;
    if (const GridUnit* unit = cell.character) {
      look.unitStyled = true;
      look.style = sideStyle(*unit, CellStyle::occupiedMe, CellStyle::occupiedEnemy,
                             unit->isNeutral() ? CellStyle::occupiedOther : CellStyle::closed);
      // A closed cell can be touched only through an attackable unit on it.
      if (canAttack(*unit)) {
        look.touchable = true;
        look.ring = unit->isNeutral() ? RingLook::White : RingLook::Red;
      }
    }
  } else if (cell.selectable) {
    look.style = CellStyle::selectable;
    look.touchable = true;
  } else if (focus_) {
    if (standsOn(*focus_, cell)) {
      look.style = sideStyle(*focus_, CellStyle::occupiedMe, CellStyle::occupiedEnemy,
                             CellStyle::occupiedOther);
    } else {
      look.style = sideStyle(*focus_, CellStyle::openMe, CellStyle::openEnemy, CellStyle::openOther);
    }
    // With an enemy or neutral focus the open cells are coloured but don't react to touch.
    look.touchable = focus_->isPlayer();
  }
  look.circleShown = cell.canAttack;
  cell.look = look;
  if (look_) look_->restyle(cell, focus_);
}

void GridModel::updateGrid() {
  touchStart_ = false;
  if (refreshing_) return;  // a token moved by this refresh asked for another
  refreshing_ = true;
  stack_.clear();
  for (GridCell& cell : cells_) {
    if (cell.character) stack_.push_back(stackEntry(*cell.character, options_.screenCentreX));
    for (GridEffect* effect : cell.boardEffects) {
      stack_.push_back(stackEntry(*effect, options_.screenCentreX));
      if (effect->kind() == Kind::TRAP) effect->setVisible(trapShown(*effect));
    }
    // Marks come first because restyle reads them for the ring, the circle and touchability.
    markAttacks(cell);
    restyle(cell);
  }
  sortStack(stack_);
  // Each call puts its token above the earlier ones, so the last entry of the sorted stack ends on
  // top.
  for (const StackEntry& entry : stack_) entry.token->toFront();
  if (look_) look_->restacked(stack_);
  refreshing_ = false;
}

void GridModel::setFocus(GridUnit* unit) {
  focus_ = unit;
  if (!unit) return;
  platform::print("WARN", "setFocus");
  touchStart_ = true;  // no tap counts until a new touch begins
}

void GridModel::resetGrid() {
  if (GridUnit* focus = focus_) {
    // Cleared before the unit is sent back, so anything that call triggers already sees a grid
    // without focus.
    focus_ = nullptr;
    focus->returnToSnapPoint({});
  }
  for (GridCell& cell : cells_) {
    cell.isClosed = true;
    cell.selectable = false;
    if (cell.character) setUnitMark(*cell.character, false);
  }
  updateGrid();
}

// Focus and attack marks are kept, so an attackable unit stays touchable on its closed cell.
void GridModel::close() {
  for (GridCell& cell : cells_) {
    cell.isClosed = true;
    restyle(cell);
  }
}

void GridModel::clear() {
  // Told while the cells still exist; pointers to them are invalid once the list is cleared.
  if (look_) look_->cleared();
  cells_.clear();
  stack_.clear();
}

}  // namespace vostrel
