#pragma once
// Estimates of the remaining cost between two nodes, by name.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/rules/pathfinding/node.hpp"

namespace vostrel::pathfinding {

using Heuristic = std::function<double(const Node&, const Node&)>;

double manhattanHeuristic(const Node& a, const Node& b);
double euclidianHeuristic(const Node& a, const Node& b);
double diagonalHeuristic(const Node& a, const Node& b);  // Chebyshev
double cardIntCardHeuristic(const Node& a, const Node& b);  // octile

// "MANHATTAN", "EUCLIDIAN", "DIAGONAL", "CARDINTCARD"; nothing for other names.
std::optional<Heuristic> heuristicByName(std::string_view name);
std::vector<std::string_view> heuristicNames();

}  // namespace vostrel::pathfinding
