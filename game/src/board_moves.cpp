// Move areas and paths to targets.
#include <array>

#include "board.hpp"
#include "board_move_maps.hpp"

namespace vostrel {
namespace {

// The path is the route that is priced; simplePath stays empty when no diagonal route is found.
struct Found {
  std::vector<PathEntry> path, simplePath;
  int cost = 0;
};

// turningPoints works on bare coordinates and loses the entry costs. Walking the original path
// again and matching the kept points in order brings them back in one pass.
std::vector<PathEntry> turningEntries(const std::vector<PathEntry>& path) {
  pathfinding::Path nodes;
  nodes.reserve(path.size());
  for (const auto& e : path) nodes.push_back({e.x, e.y});
  const pathfinding::Path kept = pathfinding::turningPoints(nodes);
  std::vector<PathEntry> out;
  std::size_t k = 0;
  for (const auto& e : path)
    if (k < kept.size() && kept[k].x == e.x && kept[k].y == e.y) {
      out.push_back(e);
      ++k;
    }
  return out;
}

// The cheapest orthogonal path gives path and cost; the diagonal one, smoothed, the line drawn.
std::optional<Found> searchBoth(MoveMaps& maps, Cell from, Cell to) {
  auto path = maps.search(from, to, false);
  if (!path) return std::nullopt;
  Found found;
  // The price must be taken before the path is moved out on the next line.
  found.cost = maps.pathCost(*path);
  found.path = std::move(*path);
  if (auto diagonal = maps.search(from, to, true)) found.simplePath = turningEntries(*diagonal);
  return found;
}

}  // namespace

std::vector<Cell> Board::characterGetMoveArea(const Mover& unit) const {
  const int range = unit.getMovement();
  MoveMaps maps(*this, unit, range);
  // A unit held on the side has no start: the search refuses it.
  if (!maps.exists(maps.start().x, maps.start().y))
    maps.search(maps.start(), maps.start(), false);
  std::vector<Cell> area;
  for (const Cell& c : maps.candidates()) {
    std::optional<std::vector<PathEntry>> path;
    try {
      path = maps.search(maps.start(), c, false);
    } catch (const pathfinding::InvalidGoalError&) {
      // Too narrow a spot for a wide unit: unreachable.
    }
    // The price, not the distance, decides: entry costs of 5 with one zone entry come to 4 and fit
    // a movement of 4. The unit's own spot stays in the area even when no path to it is returned,
    // as for a wide unit in a narrow place.
    if (path ? maps.pathCost(*path) <= range : c == maps.start()) area.push_back(c);
  }
  return area;
}

std::vector<TargetResult> Board::characterGetPathToTargets(const Mover& unit,
                                                           const std::vector<PathTarget>& targets,
                                                           std::optional<Cell> origin) const {
  // The largest distance on a board is width + height - 2, so this range evaluates every spot: 14
  // against 16 on an 8 by 8 board.
  MoveMaps maps(*this, unit, info_.width + info_.height);
  const int clearance = unit.getClearance();
  const Cell start = origin ? *origin : maps.start();
  if (!maps.exists(start.x, start.y)) maps.search(start, start, false);  // refused: no start
  std::vector<TargetResult> results;
  for (const PathTarget& target : targets) {
    Cell goal;
    if (const auto* other = std::get_if<const Mover*>(&target)) {
      const auto at = *other ? positionOf(**other) : std::nullopt;
      // Null units and units off the board or on its side are skipped, so there can be fewer
      // results than targets. Each result therefore carries its target.
      if (!at || at->onSide) continue;
      goal = Cell{at->x, at->y};
    } else {
      goal = std::get<Cell>(target);
    }

    std::optional<Found> best;
    // A spot held by a unit that cannot be passed is blocked in the maps, so attack targets
    // usually take the neighbour branch.
    if (maps.clearance(goal.x, goal.y) >= clearance) {
      best = searchBoth(maps, start, goal);
    } else {
      // Blocked goal: approach it from the cheapest usable neighbour, earlier ones on ties.
      static constexpr std::array<std::array<int, 2>, 8> kAround{
          {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
      for (const auto& d : kAround) {
        const int x = goal.x + d[0], y = goal.y + d[1];
        if (!maps.walkable(x, y)) continue;
        // A diagonal neighbour is dropped when both spots beside the corner are blocked. For goal
        // (3, 3), (4, 4) is skipped if (3, 4) and (4, 3) are both blocked; one open spot is enough
        // to keep it.
        if (d[0] != 0 && d[1] != 0 && maps.exists(goal.x, y) && !maps.walkable(goal.x, y) &&
            maps.exists(x, goal.y) && !maps.walkable(x, goal.y))
          continue;
        if (maps.clearance(x, y) < clearance) continue;
        auto found = searchBoth(maps, start, Cell{x, y});
        // The four straight neighbours come first in the list, so at equal cost they win over the
        // diagonal ones.
        if (found && (!best || found->cost < best->cost)) best = std::move(found);
      }
    }
    // A target that cannot be reached adds no entry.
    if (best)
      results.push_back({target, std::move(best->path), std::move(best->simplePath), best->cost});
  }
  return results;
}

}  // namespace vostrel
