/*
 * Four distance estimates over node coordinates, and the exact, case-sensitive name lookup that
 * hands them out as callables.
 */
#include "battle/rules/pathfinding/heuristics.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vostrel::pathfinding {

double manhattanHeuristic(const Node& a, const Node& b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

double euclidianHeuristic(const Node& a, const Node& b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Counts a diagonal step as one: offsets of 5 and 2 give 5.
double diagonalHeuristic(const Node& a, const Node& b) {
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// Diagonal steps cover the shorter offset and straight ones the rest: offsets of 5 and 2 give 2 *
// 1.414 + 3, about 5.83.
double cardIntCardHeuristic(const Node& a, const Node& b) {
  const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
  return std::min(dx, dy) * std::sqrt(2.0) + std::abs(dx - dy);
}

std::optional<Heuristic> heuristicByName(std::string_view name) {
  if (name == "MANHATTAN") return Heuristic(manhattanHeuristic);
  if (name == "EUCLIDIAN") return Heuristic(euclidianHeuristic);
  if (name == "DIAGONAL") return Heuristic(diagonalHeuristic);
  if (name == "CARDINTCARD") return Heuristic(cardIntCardHeuristic);
  return std::nullopt;
}

// Keep in step with the comparisons in heuristicByName.
std::vector<std::string_view> heuristicNames() {
  return {"MANHATTAN", "EUCLIDIAN", "DIAGONAL", "CARDINTCARD"};
}

}  // namespace vostrel::pathfinding
