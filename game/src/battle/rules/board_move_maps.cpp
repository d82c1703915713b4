/*
 * Turns a unit's movement rules into per-spot tables and runs path searches over them. The
 * constructor fills the cost and walk tables, builds the grid and its clearances from the walk
 * table, and derives the enterable table last. Searches go through find, which leaves parent links
 * that search and searchCost follow back from the goal. Zone answers and orthogonal step extras on
 * the board are fetched on first use and kept for the object's lifetime.
 */
#include "battle/rules/board_move_maps.hpp"

#include <climits>

namespace vostrel {
namespace {

constexpr int kBlocked = 1;
constexpr int kMaxStepCost = 5;
constexpr int kUnasked = INT_MIN;

// 0..3 for the four orthogonal steps, -1 for anything else.
int stepDirection(Cell from, Cell to) {
  const int dx = to.x - from.x, dy = to.y - from.y;
  if (dy == 0 && (dx == 1 || dx == -1)) return dx > 0 ? 0 : 1;
  if (dx == 0 && (dy == 1 || dy == -1)) return dy > 0 ? 2 : 3;
  return -1;
}

}  // namespace

MoveMaps::MoveMaps(const Board& board, const Mover& unit, int range, std::optional<Cell> rangeFrom)
    : unit_(unit),
      width_(board.info().width),
      height_(board.info().height),
      clearance_(unit.getClearance()),
      rules_(unit.moveRules()) {
  const auto position = board.positionOf(unit);
  if (!position) throw pathfinding::PathError("character isn't on board");
  if (position->onSide) {
    const auto own = unit.getCell();
    start_ = own ? *own : Cell{-1, -1};
  } else {
    start_ = Cell{position->x, position->y};
  }
  const Cell centre = rangeFrom ? *rangeFrom : start_;

  const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  cost_.assign(n, kUnevaluated);
  walk_.assign(n, kBlocked);
  zone_.assign(n, -1);
  extras_.assign(4 * n, kUnasked);
  candidates_.reserve(n);
  for (int x = 1; x <= width_; ++x) {
    for (int y = 1; y <= height_; ++y) {
      const std::size_t at = index(x, y);
      if (Cell{x, y} == start_) {
        cost_[at] = 0;
        walk_[at] = 0;
        candidates_.push_back({x, y});
        continue;
      }
      // Spots out of range keep cost 9 and stay blocked. With centre (3, 3) and range 2, (4, 4) is
      // in at distance 2 and (5, 4) is out at 3.
      if (manhattanDistance(centre.x, centre.y, x, y) > range) continue;
      const MoveCost step = rules_->moveCost(x, y);
      cost_[at] = step.cost;
      // The cost is stored before this test, so a spot of cost 6 has a readable cost yet stays
      // blocked; 5 is still walkable.
      if (step.cost > kMaxStepCost) continue;
      const Spot* s = board.spot(x, y);
      if (s->isFree()) {
        walk_[at] = 0;
        // A closed spot can be crossed but is not listed as a candidate.
        if (!step.closed) candidates_.push_back({x, y});
        continue;
      }
      // The spot's occupant is the unit the board records there.
      const Mover* other = s->character;
      if (other == &unit) {
        walk_[at] = 0;
        cost_[at] = 1;
      } else if (unit.canPass(*other)) {
        // A passable occupied spot joins the walk map but not the candidates, and costs 1 more
        // when the occupant is of another team and not open. An occupant that can't be passed
        // leaves the spot blocked.
        walk_[at] = 0;
        if (unit.getTeam() != other->getTeam() && !other->isOpen()) cost_[at] += 1;
      }
    }
  }

  // Grid rows are board columns, so the grid's row-major order is the maps' own.
  grid_.emplace(height_, width_, walk_);
  finder_.emplace(*grid_, "ASTAR", 0);
  finder_->setHeuristic("MANHATTAN");
  finder_->setMode("ORTHOGONAL");
  finder_->annotateGrid();
  // Only the entered spot's cost counts, no distance term. The search only enters walkable
  // spots, so the table needs no blocked case.
  search_.emplace(*grid_, cost_, 0, clearance_);
  // Clearances are read from the grid's nodes, so this has to follow annotateGrid.
  enterable_.resize(n);
  for (int x = 1; x <= width_; ++x)
    for (int y = 1; y <= height_; ++y)
      enterable_[index(x, y)] =
          walkable(x, y) && (clearance_ <= 0 || clearance(x, y) >= clearance_);
}

bool MoveMaps::inZone(int x, int y) const {
  if (!exists(x, y)) return rules_->isOtherZocArea(x, y);
  signed char& known = zone_[index(x, y)];
  if (known < 0) known = rules_->isOtherZocArea(x, y) ? 1 : 0;
  return known == 1;
}

int MoveMaps::clearance(int x, int y) const {
  const pathfinding::Node* node = grid_->getNodeAt(y, x);
  return node ? node->clearance : 0;
}

bool MoveMaps::acceptsGoal(Cell goal) const {
  return finder_->acceptsGoal(goal.y, goal.x, clearance_);
}

Cell MoveMaps::cellOf(int node) const { return Cell{search_->yOf(node), search_->xOf(node)}; }

bool MoveMaps::find(Cell from, Cell to, bool diagonal) {
  if (!exists(from.x, from.y) || !acceptsGoal(to)) {
    finder_->findGoal(from.y, from.x, to.y, to.x, clearance_);  // throws the refusal's error
    return false;
  }
  return search_->search(search_->indexOf(from.y, from.x), search_->indexOf(to.y, to.x), diagonal);
}

std::optional<std::vector<PathEntry>> MoveMaps::search(Cell from, Cell to, bool diagonal) {
  if (!find(from, to, diagonal)) return std::nullopt;
  const int goal = search_->indexOf(to.y, to.x);
  // Parents lead from goal to start, so the first walk counts the spots and the second fills from
  // the back. For three spots the goal lands in out[2] and the start in out[0].
  std::size_t length = 0;
  for (int n = goal; n >= 0; n = search_->parentOf(n)) ++length;
  std::vector<PathEntry> out(length);
  for (int n = goal; n >= 0; n = search_->parentOf(n)) {
    const Cell c = cellOf(n);
    out[--length] = PathEntry{c.x, c.y, cost(c.x, c.y)};
  }
  return out;
}

std::optional<int> MoveMaps::searchCost(Cell from, Cell to) {
  if (!find(from, to, false)) return std::nullopt;
  // The terms add up in any order, so the path is summed goal first.
  int total = 0;
  // When the loop ends, n is the start, whose own cost is added on return; a path of one spot
  // costs just that.
  int n = search_->indexOf(to.y, to.x);
  for (int before = search_->parentOf(n); before >= 0; n = before, before = search_->parentOf(n))
    total += stepCost(cellOf(before), cellOf(n));
  return total + firstCost(cellOf(n));
}

int MoveMaps::stepExtra(Cell from, Cell to) const {
  auto ask = [&] {
    // The discount applies only on crossing in from outside: spot cost 1 plus height cost 2 gives
    // 3 - 1 = 2, while a step within the zone stays at 3.
    const bool entersZone = inZone(to.x, to.y) && !inZone(from.x, from.y);
    return unit_.getHeightCost(from.x, from.y, to.x, to.y).cost - (entersZone ? 1 : 0);
  };
  const int direction = stepDirection(from, to);
  // Only orthogonal steps between board spots have a slot in extras_; others are asked afresh.
  if (direction < 0 || !exists(from.x, from.y) || !exists(to.x, to.y)) return ask();
  int& known = extras_[4 * index(from.x, from.y) + static_cast<std::size_t>(direction)];
  if (known == kUnasked) known = ask();
  return known;
}

int MoveMaps::stepCost(Cell from, Cell to) const { return cost(to.x, to.y) + stepExtra(from, to); }

// Takes the spot costs from the entries themselves, and handles diagonal steps too, through the
// unstored branch of stepExtra.
int MoveMaps::pathCost(const std::vector<PathEntry>& path) const {
  if (path.empty()) return 0;
  int total = path.front().cost;
  for (std::size_t k = 1; k < path.size(); ++k) {
    const Cell from{path[k - 1].x, path[k - 1].y}, to{path[k].x, path[k].y};
    total += path[k].cost + stepExtra(from, to);
  }
  return total;
}

}  // namespace vostrel
