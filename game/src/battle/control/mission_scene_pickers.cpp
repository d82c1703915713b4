// The battle scene's cell pickers and the grid's view of the units: the units stand on the
// grid where the board has them, the area queries and the ten pickers read that grid, and the
// pick comes from the grid's touch in the game or from the dialogs headless.
#include <utility>

#include "battle/control/dialog_cell_touch.hpp"
#include "battle/control/mission_scene.hpp"

namespace vostrel::battle {

void MissionScene::syncGridUnits() const {
  if (board_ && grid_) gridUnits_.sync(*board_, *grid_, units_);
}

GridUnit* MissionScene::gridUnitOf(Character& unit) const {
  if (!grid_) return nullptr;
  syncGridUnits();
  return &gridUnits_.of(unit);
}

// The grid's area rules from the unit's cell: a plain list, nothing on the grid is marked.
std::vector<Cell> MissionScene::areaCells(const Mover& source, const AreaQuery& query) const {
  const std::optional<BoardPosition> from = board_ ? board_->positionOf(source) : std::nullopt;
  if (!grid_ || !from || from->onSide) return {};
  syncGridUnits();
  SelectAreaOptions options{.sourceCell = Cell{from->x, from->y},
                            .range = query.range,
                            .empty = query.empty,
                            .occupied = query.occupied,
                            .excludeHole = query.excludeHole,
                            .excludeSmoke = query.excludeSmoke,
                            .excludeFire = query.excludeFire,
                            .excludeSafety = query.excludeSafety};
  // Sight is the unit's own (its statuses see or block), measured from where it stands.
  const GridUnit* standing = grid_->getCharacterAtPosition(from->x, from->y);
  if (standing && standing->getId() == source.getId()) options.source = standing;
  return grid_->areaCells(options);
}

PickSource MissionScene::pickSource() const {
  const Character* unit = currentCharacter_;
  if (!unit) return {};
  PickSource source;
  source.team = unit->getTeam();
  const UnitState& s = unit->state();
  if (s.i && s.j) source.cell = Cell{*s.i, *s.j};
  if (!grid_ || !source.cell) return source;
  syncGridUnits();
  const GridUnit* standing = grid_->getCharacterAtPosition(source.cell->x, source.cell->y);
  if (standing && gridUnits_.characterOn(*standing) == unit) source.unit = standing;
  return source;
}

Character* MissionScene::characterOn(const GridUnit& token) const {
  return gridUnits_.characterOn(token);
}

// Dimming the other tokens comes with the HUD's token fading; until then a frame's wait.

void MissionScene::runPicker(Picker picker, int range, CellPicked done, Completion afterAlert,
                             UnitFilter filter) {
  const char* name = pickerName(picker);
  if (afterExit(name)) return done(std::nullopt, nullptr);
  step(name);
  if (!grid_) {
    // No board, no cell to offer: the pick ends as one with no open cell.
    return alert(kNoOpenArea, [done = std::move(done)] { done(std::nullopt, nullptr); });
  }
  if (!pickers_) {
    if (!uses_.cellTouch) dialogTouch_ = std::make_unique<DialogCellTouch>(uses_.dialogs);
    CellTouch& touch = uses_.cellTouch ? *uses_.cellTouch : *dialogTouch_;
    pickers_ = std::make_unique<CellPickers>(CellPickersUses{*grid_, uses_.dialogs, *this, touch});
  }
  syncGridUnits();
  // A pick still open when the battle ends is dropped with it.
  CellPicked whileOn = [this, alive = weak_from_this(), done](std::optional<Cell> cell,
                                                              Character* unit) {
    if (!alive.lock() || exited_) return;
    done(cell, unit);
  };
  pickers_->pick(picker, range, std::move(whileOn), std::move(afterAlert), std::move(filter));
}

void MissionScene::selectTarget(int range, CellPicked done, Completion afterAlert) {
  runPicker(Picker::Target, range, std::move(done), std::move(afterAlert));
}
void MissionScene::selectGround(int range, CellPicked done, Completion afterAlert) {
  runPicker(Picker::Ground, range, std::move(done), std::move(afterAlert));
}
void MissionScene::selectGroundWithSelf(int range, CellPicked done, Completion afterAlert) {
  runPicker(Picker::GroundWithSelf, range, std::move(done), std::move(afterAlert));
}
void MissionScene::selectAlly(int range, CellPicked done, Completion afterAlert) {
  runPicker(Picker::Ally, range, std::move(done), std::move(afterAlert));
}
void MissionScene::selectEnemy(int range, CellPicked done, Completion afterAlert) {
  runPicker(Picker::Enemy, range, std::move(done), std::move(afterAlert));
}
void MissionScene::selectAny(int range, CellPicked done, Completion afterAlert) {
  runPicker(Picker::Any, range, std::move(done), std::move(afterAlert));
}
void MissionScene::selectGroundNoHole(int range, CellPicked done, Completion afterAlert) {
  runPicker(Picker::GroundNoHole, range, std::move(done), std::move(afterAlert));
}
void MissionScene::selectGroundOrOther(int range, CellPicked done, Completion afterAlert) {
  runPicker(Picker::GroundOrOther, range, std::move(done), std::move(afterAlert));
}
void MissionScene::selectGroundOrMine(int range, CellPicked done, Completion afterAlert) {
  runPicker(Picker::GroundOrMine, range, std::move(done), std::move(afterAlert));
}
void MissionScene::selectTargetWithFilter(int range, UnitFilter filter, CellPicked done,
                                          Completion afterAlert) {
  runPicker(Picker::TargetWithFilter, range, std::move(done), std::move(afterAlert),
            std::move(filter));
}

}  // namespace vostrel::battle
