/*
 * Prepares a board for one unit's movement queries and runs the path searches over it. The
 * constructor fills flat cost and walk maps and a list of spots where the unit may stop, then
 * copies the walk map into a search grid. search finds a route by entry costs alone, and pathCost
 * afterwards prices that route with zones and heights. The maps are a snapshot: board or unit
 * changes made later do not reach them.
 */
#include "board_move_maps.hpp"

namespace vostrel {
namespace {

constexpr int kBlocked = 1;
constexpr int kUnevaluated = 9;
constexpr int kMaxStepCost = 5;

}  // namespace

MoveMaps::MoveMaps(const Board& board, const Mover& unit, int range)
    : unit_(unit), width_(board.info().width), height_(board.info().height) {
  const auto position = board.positionOf(unit);
  if (!position) throw pathfinding::PathError("character isn't on board");
  if (position->onSide) {
    const auto own = unit.getCell();
    // A unit on the side without a cell gets (-1, -1), which exists rejects, so callers can detect
    // the lack of a start.
    start_ = own ? *own : Cell{-1, -1};
  } else {
    start_ = Cell{position->x, position->y};
  }

  const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  cost_.assign(n, kUnevaluated);
  walk_.assign(n, kBlocked);
  zone_.assign(n, -1);
  for (int x = 1; x <= width_; ++x) {
    for (int y = 1; y <= height_; ++y) {
      const std::size_t at = index(x, y);
      // The start costs nothing and is always walkable and a candidate, without asking for its
      // move cost or who stands there.
      if (Cell{x, y} == start_) {
        cost_[at] = 0;
        walk_[at] = 0;
        candidates_.push_back({x, y});
        continue;
      }
      // Spots beyond the range stay blocked at cost 9, so no route can pass through them.
      if (manhattanDistance(start_.x, start_.y, x, y) > range) continue;
      const MoveCost step = unit.getMoveCost(x, y);
      cost_[at] = step.cost;
      if (step.cost > kMaxStepCost) continue;
      const Spot* s = board.spot(x, y);
      if (s->isFree()) {
        walk_[at] = 0;
        // A closed spot can be crossed but not stopped on. The same holds for the occupied spots
        // opened below, which never become candidates.
        if (!step.closed) candidates_.push_back({x, y});
        continue;
      }
      const Mover* other = board.getCharacterAtPosition(x, y);
      if (!other) continue;
      if (other == &unit) {
        walk_[at] = 0;
        cost_[at] = 1;
      } else if (unit.canPass(*other)) {
        walk_[at] = 0;
        // Passing a unit of another team that is not open costs one extra: a step of 2 becomes 3.
        if (unit.getTeam() != other->getTeam() && !other->isOpen()) cost_[at] += 1;
      }
    }
  }

  // Grid rows are board columns.
  std::vector<std::vector<int>> map(static_cast<std::size_t>(width_),
                                    std::vector<int>(static_cast<std::size_t>(height_)));
  for (int x = 1; x <= width_; ++x)
    for (int y = 1; y <= height_; ++y)
      map[static_cast<std::size_t>(x - 1)][static_cast<std::size_t>(y - 1)] = walk_[index(x, y)];
  grid_ = std::make_unique<pathfinding::SearchGrid>(map);
  finder_ = std::make_unique<pathfinding::Pathfinder>(*grid_, "ASTAR", 0);
  finder_->setHeuristic("MANHATTAN");
  finder_->setMode("ORTHOGONAL");
  finder_->annotateGrid();
  // Only the entered spot's cost counts, no distance term.
  finder_->setCostEval([this](const pathfinding::Node& node, pathfinding::Node& next,
                              const pathfinding::Pathfinder&, int) {
    // From a node at 3, a spot of cost 2 gives 5 and replaces the parent only if its present value
    // is above 5. A blocked spot gives infinity and can never win. The callback captures this, so
    // the object must stay at its address.
    const double step = walkable(next.y, next.x) ? cost(next.y, next.x) : pathfinding::kInfinity;
    if (node.g + step < next.g) {
      next.g = node.g + step;
      next.parent = &node;
    }
  });
}

// Stored column by column: with height 8, (2, 3) is at 10. There is no range check, so callers
// test exists first.
std::size_t MoveMaps::index(int x, int y) const {
  return static_cast<std::size_t>((x - 1) * height_ + (y - 1));
}

bool MoveMaps::inZone(int x, int y) const {
  if (!exists(x, y)) return unit_.isOtherZocArea(x, y);
  // Each answer is kept for the life of the maps, because pathCost asks about the same spots for
  // many routes.
  signed char& known = zone_[index(x, y)];
  if (known < 0) known = unit_.isOtherZocArea(x, y) ? 1 : 0;
  return known == 1;
}

bool MoveMaps::exists(int x, int y) const {
  return x >= 1 && y >= 1 && x <= width_ && y <= height_;
}

int MoveMaps::cost(int x, int y) const { return exists(x, y) ? cost_[index(x, y)] : kUnevaluated; }

bool MoveMaps::walkable(int x, int y) const { return exists(x, y) && walk_[index(x, y)] == 0; }

int MoveMaps::clearance(int x, int y) const {
  const pathfinding::Node* node = grid_->getNodeAt(y, x);
  return node ? node->clearance : 0;
}

std::optional<std::vector<PathEntry>> MoveMaps::search(Cell from, Cell to, bool diagonal) {
  // The finder is shared and keeps its last mode, so the mode is set on every search.
  finder_->setMode(diagonal ? "DIAGONAL" : "ORTHOGONAL");
  const auto path = finder_->getPath(from.y, from.x, to.y, to.x, unit_.getClearance());
  if (!path) return std::nullopt;
  std::vector<PathEntry> out;
  out.reserve(path->size());
  for (const auto& p : *path) out.push_back({p.y, p.x, cost(p.y, p.x)});
  return out;
}

int MoveMaps::pathCost(const std::vector<PathEntry>& path) const {
  int total = 0;
  if (path.empty()) return total;
  // Starting from the first entry's own zone means a route that begins inside one earns no
  // discount for it. For entry costs 0, 1 and 2, with the last step entering a zone and climbing
  // for 1, the total is 0 + 1 + 2 - 1 + 1 = 3.
  bool wasInZone = inZone(path.front().x, path.front().y);
  for (std::size_t k = 0; k < path.size(); ++k) {
    const PathEntry& e = path[k];
    total += e.cost;
    const bool zone = inZone(e.x, e.y);
    if (zone && !wasInZone) total -= 1;
    if (k > 0) total += unit_.getHeightCost(path[k - 1].x, path[k - 1].y, e.x, e.y).cost;
    wasInZone = zone;
  }
  return total;
}

}  // namespace vostrel
