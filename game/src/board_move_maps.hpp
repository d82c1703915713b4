#pragma once
// The cost and walk maps a movement query builds around a unit, and the search over them.
// The search grid reads the walk map row first, so the swap between board (x, y) and grid
// nodes lives here and nowhere else.
#include <memory>
#include <optional>
#include <vector>

#include "board.hpp"
#include "pathfinding/pathfinder.hpp"

namespace vostrel {

class MoveMaps {
 public:
  // Throws pathfinding::PathError("character isn't on board") for an unrecorded unit.
  MoveMaps(const Board& board, const Mover& unit, int range);

  Cell start() const { return start_; }
  const std::vector<Cell>& candidates() const { return candidates_; }
  int cost(int x, int y) const;
  bool walkable(int x, int y) const;
  bool exists(int x, int y) const;
  int clearance(int x, int y) const;  // 0 off the board

  // Searches from start to goal in board coordinates; "ORTHOGONAL" or "DIAGONAL" moves.
  std::optional<std::vector<PathEntry>> search(Cell from, Cell to, bool diagonal);
  // The summed entry costs, less 1 on entering an enemy zone, plus the height steps.
  int pathCost(const std::vector<PathEntry>& path) const;

 private:
  std::size_t index(int x, int y) const;
  bool inZone(int x, int y) const;  // asked of the unit once per spot and query

  const Mover& unit_;
  int width_, height_;
  Cell start_;
  std::vector<int> cost_, walk_;
  std::vector<Cell> candidates_;
  mutable std::vector<signed char> zone_;  // -1 not asked yet
  std::unique_ptr<pathfinding::SearchGrid> grid_;
  std::unique_ptr<pathfinding::Pathfinder> finder_;
};

}  // namespace vostrel
