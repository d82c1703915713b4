/*
 * Moves a unit over the grid: a request is turned into paths, the turn's path is drawn as a line,
 * and the steps are taken one by one, each updating the unit's state and snap point before the
 * token glides there. Steps chain through completions instead of a loop, so a walk lasts as long
 * as its glides. A move that is refused or cannot be made still calls its completion, which lets
 * the waiting caller go on. The token and the line are held by references that can come back
 * empty, hence the checks before each use.
 */
#include "battle/view/unit_walk.hpp"

#include <cmath>
#include <exception>
#include <memory>
#include <utility>

#include "core/colors.hpp"
#include "platform/display/shapes.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;

platform::Point at(const GridCell& cell) { return {cell.x, cell.y}; }

}  // namespace

SimplePathSource boardPaths(const Board& board, const Mover& unit) {
  return [&board, &unit](Cell from, Cell to) { return boardSimplePath(board, unit, from, to); };
}

UnitWalker::UnitWalker(WalkParts parts, GridUnit& unit, UnitToken& token, UnitState& state,
                       TokenSide side, bool isWave, WalkHooks hooks)
    : parts_(parts),
      unit_(unit),
      token_(token),
      state_(state),
      side_(side),
      isWave_(isWave),
      hooks_(std::move(hooks)) {}

// The comparison is exact because placing a token copies the snap point's coordinates unchanged. A
// missing token or a unit without a snap point counts as not resting.
bool UnitWalker::restsAtSnapPoint() const {
  const UnitToken* token = token_.get();
  return token && snap_ && token->x == snap_->x && token->y == snap_->y;
}

// An empty result has two meanings, told apart by `failed`: false means that there is no path or
// no source to ask, true that the search threw and the error is already logged.
std::optional<std::vector<Cell>> UnitWalker::guardedPath(Cell from, Cell to, bool& failed) const {
  failed = false;
  if (!hooks_.simplePath) return std::nullopt;
  try {
    return hooks_.simplePath(from, to);
  } catch (const std::exception& e) {
    platform::log("ERROR", e.what());
    failed = true;
    return std::nullopt;
  }
}

void UnitWalker::setGridPosition(GridCell& area, Completion onComplete) {
  const UnitToken* token = token_.get();
  // A unit in motion ignores the new order: nothing is queued, and the caller's completion runs at
  // once.
  if (isWave_ || state_.moving || (token && token->isMoving)) {
    onComplete();
    return;
  }
  if (!area_) {
    setPosition({.i = area.i, .j = area.j}, false, {});
    onComplete();
    return;
  }
  // Two starting points are needed: the line begins where the turn began, while the steps begin
  // where the unit stands now. If the turn began on (2,3) and the unit has since moved to (4,3),
  // an order to (6,3) draws from (2,3) but walks from (4,3).
  const Cell here{state_.i.value_or(area_->i), state_.j.value_or(area_->j)};
  const Cell start{state_.preI.value_or(here.x), state_.preJ.value_or(here.y)};
  const Cell goal{area.i, area.j};
  bool failed = false;
  const auto turnPath = guardedPath(start, goal, failed);
  if (failed) {
    onComplete();
    return;
  }
  if (!turnPath) {
    platform::log("ERROR", "no path");
    onComplete();
    return;
  }
  std::vector<Cell> steps;
  // Without a path from here the steps stay empty, so the walk still draws its line but completes
  // without moving the unit.
  if (auto found = guardedPath(here, goal, failed)) steps = std::move(*found);
  walk(goal, *turnPath, steps, std::move(onComplete));
}

void UnitWalker::walk(Cell goal, const std::vector<Cell>& turnPath, const std::vector<Cell>& steps,
                      Completion onComplete) {
  const UnitToken* token = token_.get();
  if (isWave_ || state_.moving || (token && token->isMoving)) {
    onComplete();
    return;
  }
  if (!area_) {
    setPosition({.i = goal.x, .j = goal.y}, false, {});
    onComplete();
    return;
  }
  if (hooks_.menuZoomIn) hooks_.menuZoomIn();
  const Cell here{state_.i.value_or(area_->i), state_.j.value_or(area_->j)};
  // The zoom lasts longer for a farther goal, measured from the unit's present cell: 3 cells
  // across and 2 down give 300 + 60 * 5 = 600 ms.
  if (hooks_.zoomIn) {
    hooks_.zoomIn(goal, kPathZoomMs + kPathZoomPerCellMs * manhattanDistance(here.x, here.y, goal.x, goal.y));
  }
  fadePathLine();
  if (turnPath.size() > 1) drawPathLine(turnPath);
  std::vector<GridCell*> cells;
  for (const Cell& c : steps)
    if (GridCell* cell = parts_.grid.getArea(c.x, c.y)) cells.push_back(cell);
  // Must be set before the path is followed: an empty path completes inside the call, and setting
  // the flag afterwards would leave it on and block later walks.
  state_.moving = true;
  followPath(cells, [this, onComplete] {
    state_.moving = false;
    onComplete();
  });
}

// The old marker is darkened before the claim, since the claim replaces the cell by which that
// marker is found. The claim in turn sets the snap point that the token is then moved to.
void UnitWalker::place(const WalkPosition& position) {
  GridCell* cell = parts_.grid.getArea(position.i, position.j);
  UnitToken* token = token_.get();
  if (!cell || !token) return;
  if (token->isMoving) parts_.tweens.cancel(*token);  // its glide hears of it and ends
  darkenMarker();
  claim(*cell);
  placeOnRow(*token, cell->j, facing());
  token->x = snap_->x;
  token->y = snap_->y;
  const TargetScales& t = token->targets;
  if (platform::Image* shadow = token->shadow()) {
    shadow->xScale = t.shadowX;
    shadow->yScale = t.shadowY;
  }
  for (platform::DisplayObject* part : {static_cast<platform::DisplayObject*>(token->sprite()),
                                        static_cast<platform::DisplayObject*>(token->touchArea())}) {
    if (!part) continue;
    part->xScale = t.tokenX;
    part->yScale = t.tokenY;
  }
}

// The walker's own cell, state and snap point are updated even when the grid is not told, so
// drawing works the same in both modes.
void UnitWalker::claim(GridCell& cell) {
  area_ = &cell;
  markArea(&cell);
  if (parts_.claimsCells) parts_.grid.placeCharacter(unit_, cell.i, cell.j);
  state_.i = state_.postI = cell.i;
  state_.j = state_.postJ = cell.j;
  snap_ = at(cell);
}

void UnitWalker::followPath(const std::vector<GridCell*>& path, Completion onComplete) {
  stepPath(std::make_shared<PathWalk>(PathWalk{path, std::move(onComplete)}), 0);
}

// For cells A, B, C with the unit on A, step 0 completes at once because A is already its cell,
// step 1 passes through B without claiming it, and step 2 claims C. The call after the last cell
// reports the walk as done.
void UnitWalker::stepPath(std::shared_ptr<PathWalk> walk, std::size_t k) {
  if (k >= walk->cells.size()) {
    walk->done();
    return;
  }
  const GridCell& cell = *walk->cells[k];
  const bool last = k + 1 == walk->cells.size();
  // Each step waits for the glide before it; the walk lives in the pending step.
  setPosition({.i = cell.i, .j = cell.j}, !last, [this, walk, k] { stepPath(walk, k + 1); });
}

void UnitWalker::darkenMarker() {
  if (!area_ || !parts_.view) return;
  if (platform::Image* marker = parts_.view->marker(area_->i, area_->j)) {
    // Cancelled first so that an earlier fade or turn of this marker does not run against the fade
    // to dark.
    parts_.tweens.cancel(*marker);
    parts_.tweens.to(*marker, {{Property::Alpha, 0}}, {.time = kMarkerFadeMs});
  }
}

void UnitWalker::setPosition(const WalkPosition& position, bool transient, Completion onComplete) {
  GridCell* cell = parts_.grid.getArea(position.i, position.j);
  if (!cell) {
    onComplete();
    return;
  }
  darkenMarker();
  if (cell == area_) {
    onComplete();
    return;
  }
  // Only a final step changes the claimed cell; a passing one updates the state and the snap point
  // alone. The view zooms in only if the unit already had a cell, so its first placement causes no
  // zoom.
  if (!transient) {
    GridCell* from = area_;
    claim(*cell);
    if (from && hooks_.zoomIn) hooks_.zoomIn({cell->i, cell->j}, kCellZoomMs);
  } else {
    state_.i = state_.postI = cell->i;
    state_.j = state_.postJ = cell->j;
    snap_ = at(*cell);
  }
  UnitToken* token = token_.get();
  if (!token) {
    onComplete();
    return;
  }
  placeOnRow(*token, cell->j, facing());
  if (token->x == 0 && token->y == 0) {
    // Never placed: it stands there at once.
    token->x = snap_->x;
    token->y = snap_->y;
  } else {
    if (hooks_.playCue) hooks_.playCue(kMoveCue);
    token->isMoving = true;
  }
  if (hooks_.updateBoosts) hooks_.updateBoosts();
  returnToSnapPoint(std::move(onComplete), position.teleport);
}

void UnitWalker::returnToSnapPoint(Completion onComplete, bool teleport) {
  UnitToken* token = token_.get();
  if (!token || !snap_) {
    onComplete();
    return;
  }
  GridModel& grid = parts_.grid;
  // The grid update captures the grid itself rather than the walker, so that callback does not
  // depend on the walker's lifetime.
  glideTo(*token, *snap_, teleport,
          {.flash = hooks_.flash, .dust = hooks_.dust, .updateGrid = [&grid] { grid.updateGrid(); }},
          std::move(onComplete));
}

// Only an active unit of the player or the enemy lights a marker. The rotation is reset so that
// each turn starts from the same angle, clockwise in green for the player and the other way in
// purple for the enemy.
void UnitWalker::markArea(GridCell* cell) {
  UnitToken* token = token_.get();
  if (!cell || !token || !token->isActive() || !parts_.view) return;
  if (side_ == TokenSide::Other) return;
  platform::Image* marker = parts_.view->marker(cell->i, cell->j);
  if (!marker) return;
  const bool player = side_ == TokenSide::Player;
  marker->setFillColor(hexColor(player ? colors::green : colors::purple));
  parts_.tweens.cancel(*marker);
  parts_.tweens.to(*marker, {{Property::Alpha, kMarkerAlpha}}, {.time = kMarkerFadeMs});
  marker->xScale = -1;
  marker->rotation = 0;
  parts_.tweens.to(*marker, {{Property::Rotation, player ? 360.0 : -360.0}},
                   {.time = kMarkerTurnMs, .iterations = 0});
}

void UnitWalker::drawPathLine(const std::vector<Cell>& cells) {
  if (!parts_.view) return;
  std::vector<const GridCell*> through;
  for (const Cell& c : cells)
    if (const GridCell* cell = parts_.grid.getArea(c.x, c.y)) through.push_back(cell);
  // Cells off the grid were skipped above, and the line needs two points to be created; further
  // ones are appended as its corners.
  if (through.size() < 2) return;
  const std::uint32_t rgb = side_ == TokenSide::Player  ? colors::yellowDark
                            : side_ == TokenSide::Enemy ? colors::purple
                                                        : colors::white;
  auto& group = parts_.view->overlay().add<platform::Group>();
  auto end = [&](const GridCell& cell) {
    auto& dot = group.add<platform::Circle>(kLineEndRadius);
    dot.x = cell.x;
    dot.y = cell.y;
    dot.yScale = cell.yScale;
    dot.blendMode = platform::BlendMode::Screen;
    dot.setFillColor(hexColor(rgb));
  };
  end(*through.front());
  auto& line = group.add<platform::Line>(at(*through[0]), at(*through[1]));
  for (std::size_t k = 2; k < through.size(); ++k) line.append(at(*through[k]));
  line.strokeWidth = kLineWidth;
  line.setStrokeColor(hexColor(rgb, kLineAlpha));
  line.blendMode = platform::BlendMode::Add;
  end(*through.back());
  group.alpha = 0;
  parts_.tweens.to(group, {{Property::Alpha, 1}}, {.time = kLineFadeMs});
  line_ = group;
}

void UnitWalker::fadePathLine(Completion done) {
  platform::Group* line = line_.get();
  // Let go of before the fade ends, so a new line can be drawn while the old one is still fading.
  // The timer keeps its own reference to the old one.
  line_.reset();
  if (!line) {
    done();
    return;
  }
  parts_.tweens.cancel(*line);
  parts_.tweens.to(*line, {{Property::Alpha, 0}}, {.time = kLineFadeMs});
  // Removed on the timer that completes, so the line is gone when the caller hears of it, and
  // the completion still comes when the overlay layer was swept away first.
  platform::Ref<platform::Group> fading(*line);
  parts_.timers.start(kLineFadeMs, [fading, done = std::move(done)](const platform::TimerEvent&) {
    if (platform::Group* gone = fading.get()) gone->removeSelf();
    done();
  });
}

void UnitWalker::forgetCell() {
  // The marker is looked up through the current cell, so it has to be darkened before that cell is
  // cleared.
  darkenMarker();
  area_ = nullptr;
}

void UnitWalker::leaveGrid() {
  darkenMarker();
  fadePathLine();
  GridCell* cell = area_;
  area_ = nullptr;  // before the grid hears of it, which clears the unit's cell in turn
  if (cell && parts_.claimsCells) parts_.grid.removeCharacterAtPosition(unit_, cell->i, cell->j);
}

}  // namespace vostrel::battle
