#pragma once
// The cost and walk maps a movement query builds around a unit, and the search over them.
// The search grid reads the walk map row first, so the swap between board (x, y) and grid
// nodes lives here and nowhere else.
#include <memory>
#include <optional>
#include <vector>

#include "battle/rules/board.hpp"
#include "battle/rules/pathfinding/cost_table_search.hpp"
#include "battle/rules/pathfinding/pathfinder.hpp"

namespace vostrel {

class MoveMaps {
 public:
  // Throws pathfinding::PathError("character isn't on board") for an unrecorded unit. The
  // range is measured from `rangeFrom` when given, else from the start: a unit on the side
  // without a cell of its own has only an off-board stand-in for a start.
  MoveMaps(const Board& board, const Mover& unit, int range,
           std::optional<Cell> rangeFrom = std::nullopt);
  MoveMaps(const MoveMaps&) = delete;
  MoveMaps& operator=(const MoveMaps&) = delete;

  Cell start() const { return start_; }
  const std::vector<Cell>& candidates() const { return candidates_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int unitClearance() const { return clearance_; }
  bool exists(int x, int y) const { return x >= 1 && y >= 1 && x <= width_ && y <= height_; }
  int cost(int x, int y) const { return exists(x, y) ? cost_[index(x, y)] : kUnevaluated; }
  bool walkable(int x, int y) const { return exists(x, y) && walk_[index(x, y)] == 0; }
  int clearance(int x, int y) const;  // 0 off the board
  // Whether the search steps into the spot: walkable and wide enough for the unit.
  bool enterable(int x, int y) const { return exists(x, y) && enterable_[index(x, y)]; }
  // Whether the search takes the spot as a goal rather than refusing it.
  bool acceptsGoal(Cell goal) const;

  // Searches from start to goal in board coordinates; "ORTHOGONAL" or "DIAGONAL" moves.
  std::optional<std::vector<PathEntry>> search(Cell from, Cell to, bool diagonal);
  // The path cost of the orthogonal search's path, without building the path.
  std::optional<int> searchCost(Cell from, Cell to);

  // The summed entry costs, less 1 on entering an enemy zone, plus the height steps.
  int pathCost(const std::vector<PathEntry>& path) const;
  // The same cost as terms: the first spot's cost, then one term per orthogonal step.
  int firstCost(Cell at) const { return cost(at.x, at.y); }
  int stepCost(Cell from, Cell to) const;

 private:
  static constexpr int kUnevaluated = 9;

  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>((x - 1) * height_ + (y - 1));
  }
  // Searches; true with the path left in the search's parents. Refused ends throw.
  bool find(Cell from, Cell to, bool diagonal);
  Cell cellOf(int node) const;  // a search node's board spot
  // Asked of the unit once per spot (or step) and query.
  bool inZone(int x, int y) const;
  int stepExtra(Cell from, Cell to) const;  // the height step less the zone discount

  const Mover& unit_;
  int width_, height_, clearance_;
  std::unique_ptr<MoveRules> rules_;  // the unit's answers; nothing changes during a query
  Cell start_;
  std::vector<int> cost_, walk_;
  std::vector<bool> enterable_;
  std::vector<Cell> candidates_;
  mutable std::vector<signed char> zone_;  // -1 not asked yet
  mutable std::vector<int> extras_;        // 4 steps a spot; kUnasked until asked
  std::optional<pathfinding::SearchGrid> grid_;
  std::optional<pathfinding::Pathfinder> finder_;  // clearance and the refusals
  std::optional<pathfinding::CostTableSearch> search_;
};

}  // namespace vostrel
