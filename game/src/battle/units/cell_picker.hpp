#pragma once
// The player's picks a skill asks for: each marks the qualifying cells within range of the
// acting unit, shows its alert, runs `afterAlert`, and hands back the touched cell and the
// unit on it (no cell when nothing qualifies). The player cannot cancel.
#include <optional>

#include "core/grid_geometry.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

using CellPicked = BasicCompletion<std::optional<Cell>, Character*>;

class CellPicker {
 public:
  virtual ~CellPicker() = default;
  virtual void selectTarget(int range, CellPicked done, Completion afterAlert) = 0;
  virtual void selectGround(int range, CellPicked done, Completion afterAlert) = 0;
  virtual void selectGroundWithSelf(int range, CellPicked done, Completion afterAlert) = 0;
  virtual void selectAlly(int range, CellPicked done, Completion afterAlert) = 0;
  virtual void selectEnemy(int range, CellPicked done, Completion afterAlert) = 0;
  virtual void selectAny(int range, CellPicked done, Completion afterAlert) = 0;
};

}  // namespace vostrel::battle
