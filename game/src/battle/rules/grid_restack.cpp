/*
 * Turns units and board effects into entries with their sort keys worked out once, then orders the
 * entries by those keys. Sorting moves no token; it only reorders the list.
 */
#include "battle/rules/grid_restack.hpp"

#include <algorithm>
#include <cmath>

namespace vostrel {
namespace {

constexpr int kFlatLayer = -1, kUnitLayer = 0, kStandingLayer = 1;

double distanceOf(const GridToken& token, double centreX) {
  const double x = token.snapX().value_or(token.currentX());
  const double d = std::abs(x - centreX);
  return std::isnan(d) ? 0 : d;  // keeps the order strict
}

// At equal row and layer, distances 300, 120 and 0 draw in that order, so the token nearest the
// centre ends on top.
bool drawsBefore(const StackEntry& a, const StackEntry& b) {
  if (a.row.has_value() != b.row.has_value()) return !a.row.has_value();
  // Two entries without a row fall through to the layer.
  if (a.row && *a.row != *b.row) return *a.row < *b.row;
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.distance != b.distance) return a.distance > b.distance;
  return a.kind > b.kind;
}

}  // namespace

StackEntry stackEntry(GridUnit& unit, double centreX) {
  return {&unit, unit.gridRow(), kUnitLayer, distanceOf(unit, centreX), 0};
}

StackEntry stackEntry(GridEffect& effect, double centreX) {
  return {&effect, effect.gridRow(), effect.isFloor() ? kFlatLayer : kStandingLayer,
          distanceOf(effect, centreX), effect.kind()};
}

void sortStack(std::vector<StackEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(), drawsBefore);
}

}  // namespace vostrel
