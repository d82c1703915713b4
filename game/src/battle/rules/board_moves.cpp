// Move areas and paths to targets.
#include <array>

#include "battle/rules/board.hpp"
#include "battle/rules/board_lowest_costs.hpp"
#include "battle/rules/board_move_maps.hpp"

namespace vostrel {
namespace {

struct Found {
  std::vector<PathEntry> path;
  int cost = 0;
};

// The pathfinder's turningPoints, kept on the entries: start, goal and every entry where the
// step direction changes.
std::vector<PathEntry> turningEntries(const std::vector<PathEntry>& path) {
  if (path.size() < 3) return path;
  std::vector<PathEntry> out{path.front()};
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    const int inX = path[i].x - path[i - 1].x, inY = path[i].y - path[i - 1].y;
    const int outX = path[i + 1].x - path[i].x, outY = path[i + 1].y - path[i].y;
    if (inX != outX || inY != outY) out.push_back(path[i]);
  }
  out.push_back(path.back());
  return out;
}

// The orthogonal search's path gives path and cost.
std::optional<Found> searchOrthogonal(MoveMaps& maps, Cell from, Cell to) {
  auto path = maps.search(from, to, false);
  if (!path) return std::nullopt;
  Found found;
  found.cost = maps.pathCost(*path);
  found.path = std::move(*path);
  return found;
}

// The diagonal path, smoothed, is the line drawn. It exists wherever the orthogonal one does.
std::vector<PathEntry> smoothedPath(MoveMaps& maps, Cell from, Cell to) {
  auto diagonal = maps.search(from, to, true);
  return diagonal ? turningEntries(*diagonal) : std::vector<PathEntry>{};
}

bool inMoveArea(MoveMaps& maps, const LowestPathCosts& lowest, Cell c, int range) {
  // Too narrow a spot for a wide unit is refused by the search: unreachable, but for the own.
  if (!maps.acceptsGoal(c)) return c == maps.start();
  // Unreachable, or dearer than the range along every path: out without a search.
  if (lowest.usable() && (!lowest.reached(c) || lowest.lowest(c) > range)) return false;
  const auto cost = maps.searchCost(maps.start(), c);
  return cost ? *cost <= range : c == maps.start();
}

}  // namespace

std::vector<Cell> Board::characterGetMoveArea(const Mover& unit) const {
  const int range = unit.getMovement();
  MoveMaps maps(*this, unit, range);
  // A unit held on the side has no start: the search refuses it.
  if (!maps.exists(maps.start().x, maps.start().y))
    maps.search(maps.start(), maps.start(), false);
  const LowestPathCosts lowest(maps, maps.start());
  std::vector<Cell> area;
  area.reserve(maps.candidates().size());
  for (const Cell& c : maps.candidates())
    if (inMoveArea(maps, lowest, c, range)) area.push_back(c);
  return area;
}

std::vector<TargetResult> Board::characterGetPathToTargets(const Mover& unit,
                                                           const std::vector<PathTarget>& targets,
                                                           std::optional<Cell> origin) const {
  // Measured from the origin, the range takes in every spot even for a unit on the side
  // whose start is the off-board stand-in.
  MoveMaps maps(*this, unit, info_.width + info_.height, origin);
  const int clearance = maps.unitClearance();
  const Cell start = origin ? *origin : maps.start();
  const LowestPathCosts lowest(maps, start);
  std::vector<TargetResult> results;
  results.reserve(targets.size());
  for (const PathTarget& target : targets) {
    Cell goal;
    if (const auto* other = std::get_if<const Mover*>(&target)) {
      const auto at = *other ? positionOf(**other) : std::nullopt;
      if (!at || at->onSide) continue;
      goal = Cell{at->x, at->y};
    } else {
      goal = std::get<Cell>(target);
    }
    // A start off the board fails at the first target kept, whether or not its goal needs a
    // search; skipped targets alone leave nothing to fail.
    if (!maps.exists(start.x, start.y)) maps.search(start, start, false);

    std::optional<Found> best;
    Cell reachedAt = goal;
    if (maps.clearance(goal.x, goal.y) >= clearance) {
      // A goal the search refuses still goes to it, for its error.
      if (!maps.acceptsGoal(goal) || !lowest.usable() || lowest.reached(goal))
        best = searchOrthogonal(maps, start, goal);
    } else {
      // Blocked goal: approach it from the cheapest usable neighbour, earlier ones on ties.
      static constexpr std::array<std::array<int, 2>, 8> kAround{
          {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
      for (const auto& d : kAround) {
        const Cell at{goal.x + d[0], goal.y + d[1]};
        if (!maps.walkable(at.x, at.y)) continue;
        if (d[0] != 0 && d[1] != 0 && maps.exists(goal.x, at.y) && !maps.walkable(goal.x, at.y) &&
            maps.exists(at.x, goal.y) && !maps.walkable(at.x, goal.y))
          continue;
        if (maps.clearance(at.x, at.y) < clearance) continue;
        // Only a strictly cheaper approach replaces the best, and the flood says which can't.
        if (lowest.usable() &&
            (!lowest.reached(at) || (best && lowest.lowest(at) >= best->cost)))
          continue;
        auto found = searchOrthogonal(maps, start, at);
        if (found && (!best || found->cost < best->cost)) {
          best = std::move(found);
          reachedAt = at;
        }
      }
    }
    if (best)
      results.push_back(
          {target, std::move(best->path), smoothedPath(maps, start, reachedAt), best->cost});
  }
  return results;
}

}  // namespace vostrel
