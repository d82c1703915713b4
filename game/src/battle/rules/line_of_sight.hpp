#pragma once
// Whether one unit (or a cell) sees another unit or cell, and the cover between them.
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "battle/rules/board.hpp"
#include "core/grid_geometry.hpp"
#include "battle/rules/mover.hpp"

namespace vostrel {

// An end of a sight line: a unit, or a plain cell (no statuses, accuracy 100).
struct SightEnd {
  const Mover* unit = nullptr;
  std::optional<Cell> cell;  // used when there is no unit

  static SightEnd of(const Mover& u) { return {&u, std::nullopt}; }
  static SightEnd at(int i, int j) { return {nullptr, Cell{i, j}}; }
};

// What the field holds besides units; values of the C::ENVIRONMENT group (0 for none).
struct SightField {
  const Board& board;
  std::function<bool(int x, int y, int kind)> hasEffect;  // C::BOARD_EFFECTS::KINDS
  int weather = 0, wind = 0, light = 0;
};

// The same field read cell by cell, for holders of units other than the board (the grid).
struct SightGround {
  std::function<const Mover*(int x, int y)> unitAt;
  std::function<bool(int x, int y, int kind)> hasEffect;  // C::BOARD_EFFECTS::KINDS
  int weather = 0, wind = 0, light = 0;
};

using Obstacle = std::variant<const Mover*, Cell>;  // a unit, or the cell of a wall

struct SightResult {
  bool visible = false;
  int cover = 100;
  std::vector<Obstacle> obstacles;
  std::vector<Cell> line;  // without the origin's cell, ending with the target's
};

// includeTarget has no effect: the target's cell never adds cover. strict ignores the
// IgnoreObstacles status (zones of control, pushes and throws ask so).
SightResult hasLineOfSight(const SightField& field, const SightEnd& origin, const SightEnd& target,
                           bool includeTarget = false, bool strict = false);
SightResult hasLineOfSight(const SightGround& ground, const SightEnd& origin,
                           const SightEnd& target, bool includeTarget = false, bool strict = false);

}  // namespace vostrel
