#pragma once
// The grid pathfinder: search settings, clearance annotation and getPath. Coordinates are the
// grid's (column, row of its walk map); the board does its own swapping.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/pathfinding/astar.hpp"
#include "battle/rules/pathfinding/node_heap.hpp"
#include "battle/rules/pathfinding/search_grid.hpp"

namespace vostrel::pathfinding {

struct PathError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The goal was refused: missing, blocked or too narrow.
struct InvalidGoalError : PathError {
  using PathError::PathError;
};

struct NodePos {
  int x = 0, y = 0;
  bool operator==(const NodePos&) const = default;
};
using Path = std::vector<NodePos>;

// Keeps the start, the goal and every node where the step direction changes.
Path turningPoints(const Path& path);

class Pathfinder {
 public:
  // Defaults: mode "DIAGONAL", heuristic "MANHATTAN", tunnelling off.
  Pathfinder(SearchGrid& grid, std::string_view finder, std::optional<int> walkable);

  void setGrid(SearchGrid& grid) { grid_ = &grid; }
  SearchGrid& getGrid() const { return *grid_; }

  void setWalkable(std::optional<int> value);
  void setWalkable(std::function<bool(int)> test);
  bool hasWalkable() const { return static_cast<bool>(walkable_); }
  const WalkTest& getWalkable() const { return walkable_; }

  void setFinder(std::optional<std::string_view> name);
  const std::string& getFinder() const { return finder_; }
  static std::vector<std::string_view> getFinders();

  void setHeuristic(std::string_view name);
  void setHeuristic(Heuristic h);
  const Heuristic& getHeuristic() const { return heuristic_; }
  // True while the heuristic is the named Manhattan one, which the search inlines.
  bool isManhattan() const { return manhattan_; }
  static std::vector<std::string_view> getHeuristics() { return heuristicNames(); }

  void setMode(std::string_view mode);
  const std::string& getMode() const { return mode_; }
  static std::vector<std::string_view> getModes() { return {"DIAGONAL", "ORTHOGONAL"}; }
  bool diagonal() const { return diagonal_; }

  void setTunnelling(bool on) { tunnel_ = on; }
  bool getTunnelling() const { return tunnel_; }

  void annotateGrid();
  void clearAnnotations();

  void setCostEval(CostEval eval);
  const CostEval& getCostEval() const { return costEval_; }

  void reset();
  // clearance 0: none given. Throws PathError for an invalid start or goal.
  std::optional<Path> getPath(int startX, int startY, int goalX, int goalY, int clearance = 0);
  // getPath without building the path: the goal node, its parents leading back to the start,
  // valid until the next search; null when unreachable. The same errors.
  const Node* findGoal(int startX, int startY, int goalX, int goalY, int clearance = 0);
  // Whether getPath takes (x, y) as a goal for that clearance rather than throwing.
  bool acceptsGoal(int goalX, int goalY, int clearance = 0) const;

 private:
  SearchGrid* grid_;
  std::string finder_ = "ASTAR";
  std::string mode_ = "DIAGONAL";
  Heuristic heuristic_;
  bool manhattan_ = true;
  WalkTest walkable_;
  bool tunnel_ = false;
  CostEval costEval_;
  bool diagonal_ = true;
  TouchedNodes touched_;
  NodeHeap heap_;
  std::vector<Node*> neighbours_;

 public:
  // Scratch space of the search, kept between searches to spare allocations.
  NodeHeap& heap() { return heap_; }
  std::vector<Node*>& neighbourBuffer() { return neighbours_; }
};

}  // namespace vostrel::pathfinding
