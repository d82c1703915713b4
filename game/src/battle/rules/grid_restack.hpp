#pragma once
// The drawing order of the tokens on the grid: far rows first; within a row flat effects, then
// units, then standing effects; each from the sides toward the centre. A strict order: entries
// without a row come first and ties keep the order they were listed in, so sorting never fails.
#include <optional>
#include <vector>

#include "battle/rules/grid_unit.hpp"

namespace vostrel {

struct StackEntry {
  GridToken* token = nullptr;
  std::optional<int> row;
  int layer = 0;        // -1 a flat effect, 0 a unit, 1 a standing effect
  double distance = 0;  // from the screen's centre, by the snap x else the current x
  int kind = 0;         // an effect's kind; a unit counts 0. Greater kinds draw first.
};

StackEntry stackEntry(GridUnit& unit, double centreX);
StackEntry stackEntry(GridEffect& effect, double centreX);
void sortStack(std::vector<StackEntry>& entries);

}  // namespace vostrel
