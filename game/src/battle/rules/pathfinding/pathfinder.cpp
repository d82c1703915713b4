/*
 * Holds the settings of a search, checks its start and goal, and turns the goal node it ends on
 * into a path. The walk test must be set before annotateGrid, and the grid annotated before a
 * search, because a goal with clearance 0 is refused. Setters reject bad values by throwing before
 * they change anything.
 */
#include "battle/rules/pathfinding/pathfinder.hpp"

#include <algorithm>
#include <cstdio>

namespace vostrel::pathfinding {
namespace {

std::string formatLocation(const char* what, int a, int b) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%s [%d, %d]", what, a, b);
  return buffer;
}

}  // namespace

// Compares the step into each inner node with the step out of it. (1,1) (2,1) (3,1) (3,2) becomes
// (1,1) (3,1) (3,2). Paths under three nodes have no inner node and come back as they are.
Path turningPoints(const Path& path) {
  if (path.size() < 3) return path;
  Path out{path.front()};
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    const int inX = path[i].x - path[i - 1].x, inY = path[i].y - path[i - 1].y;
    const int outX = path[i + 1].x - path[i].x, outY = path[i + 1].y - path[i].y;
    if (inX != outX || inY != outY) out.push_back(path[i]);
  }
  out.push_back(path.back());
  return out;
}

Pathfinder::Pathfinder(SearchGrid& grid, std::string_view finder, std::optional<int> walkable)
    : grid_(&grid), heuristic_(manhattanHeuristic) {
  setFinder(finder);
  setWalkable(walkable);
  touched_.reserve(grid.nodes().size());
  heap_.reserve(grid.nodes().size());
}

// An empty value leaves no walk test at all, and annotating then throws. Existing clearances are
// not recomputed here.
void Pathfinder::setWalkable(std::optional<int> value) {
  walkable_ = WalkTest{value, {}};
}

void Pathfinder::setWalkable(std::function<bool(int)> test) {
  walkable_ = WalkTest{std::nullopt, std::move(test)};
}

std::vector<std::string_view> Pathfinder::getFinders() {
  return {"ASTAR", "DIJKSTRA", "THETASTAR", "BFS", "DFS", "JPS"};
}

// No name keeps the current finder.
void Pathfinder::setFinder(std::optional<std::string_view> name) {
  if (!name) return;
  const auto names = getFinders();
  if (std::find(names.begin(), names.end(), *name) == names.end())
    throw PathError("Not a valid finder name!");
  finder_ = std::string(*name);
}

void Pathfinder::setHeuristic(std::string_view name) {
  auto h = heuristicByName(name);
  if (!h) throw PathError("Not a valid heuristic!");
  heuristic_ = std::move(*h);
  manhattan_ = name == "MANHATTAN";
}

void Pathfinder::setHeuristic(Heuristic h) {
  if (!h) throw PathError("Not a valid heuristic!");
  heuristic_ = std::move(h);
  // Left set, the flag would keep the search on its inlined Manhattan estimate instead of h.
  manhattan_ = false;
}

void Pathfinder::setMode(std::string_view mode) {
  if (mode != "DIAGONAL" && mode != "ORTHOGONAL") throw PathError("Invalid mode");
  mode_ = std::string(mode);
  diagonal_ = mode_ == "DIAGONAL";
}

void Pathfinder::annotateGrid() {
  if (!walkable_) throw PathError("Finder must implement a walkable value");
  SearchGrid& g = *grid_;
  // Runs from the last row and column backwards, because each clearance is built from the nodes
  // below, to the right and diagonally between, which must be done first.
  for (int y = g.height(); y >= 1; --y) {
    for (int x = g.width(); x >= 1; --x) {
      Node& n = *g.getNodeAt(x, y);
      if (!walkable_(n.value)) {
        n.clearance = 0;
      } else if (x == g.width() || y == g.height()) {
        n.clearance = 1;
      } else {
        // The side of the largest walkable square with this node at its lowest x and y. Neighbours
        // of 2, 1 and 3 give 2; one blocked neighbour gives 1.
        n.clearance = 1 + std::min({g.getNodeAt(x, y + 1)->clearance,
                                    g.getNodeAt(x + 1, y)->clearance,
                                    g.getNodeAt(x + 1, y + 1)->clearance});
      }
    }
  }
}

void Pathfinder::clearAnnotations() {
  if (!walkable_) throw PathError("Finder must implement a walkable value");
  for (Node& n : grid_->nodes()) n.clearance = 0;
}

void Pathfinder::setCostEval(CostEval eval) {
  if (!eval) throw PathError("costEval must be a function");
  costEval_ = std::move(eval);
}

void Pathfinder::reset() {
  touched_.resetAll();
}

bool Pathfinder::acceptsGoal(int goalX, int goalY, int clearance) const {
  // A clearance of 0, 1 or 2 asks for 1 at the goal, and 3 asks for 2.
  const int goalClearance = std::max((clearance > 0 ? clearance : 1) - 1, 1);
  const Node* goal = grid_->getNodeAt(goalX, goalY);
  return goal && goal->value == 0 && walkable_ && walkable_(goal->value) &&
         goal->clearance >= goalClearance;
}

const Node* Pathfinder::findGoal(int startX, int startY, int goalX, int goalY, int clearance) {
  reset();
  Node* start = grid_->getNodeAt(startX, startY);
  // Messages give the row first: x 3, y 5 reads [5, 3].
  if (!start) throw PathError(formatLocation("Invalid location", startY, startX));
  if (!acceptsGoal(goalX, goalY, clearance))
    throw InvalidGoalError(formatLocation("Invalid or unreachable location", goalY, goalX));
  return astarSearch(*this, *start, *grid_->getNodeAt(goalX, goalY), clearance, touched_);
}

std::optional<Path> Pathfinder::getPath(int startX, int startY, int goalX, int goalY,
                                        int clearance) {
  const Node* found = findGoal(startX, startY, goalX, goalY, clearance);
  if (!found) return std::nullopt;
  std::size_t length = 0;
  for (const Node* n = found; n; n = n->parent) ++length;
  Path path(length);
  // The parents lead from goal to start, so the counted length lets the path be filled from its
  // end.
  for (const Node* n = found; n; n = n->parent) path[--length] = {n->x, n->y};
  return path;
}

}  // namespace vostrel::pathfinding
