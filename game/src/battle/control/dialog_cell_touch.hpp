#pragma once
// The cell pick without a grid to touch: the open cells are offered as a choice ("3,2", ...)
// to whoever answers the battle's dialogs, the decision provider in a headless battle.
#include <string>
#include <vector>

#include "battle/control/cell_pickers.hpp"
#include "battle/control/dialogs.hpp"

namespace vostrel::battle {

class DialogCellTouch final : public CellTouch {
 public:
  static constexpr const char* kQuestion = "Pick a cell";

  explicit DialogCellTouch(Dialogs& dialogs) : dialogs_(dialogs) {}
  // An answer outside the choices is logged as "WARN" and touches no open cell, so the pick
  // ends with nothing.
  void awaitCell(const std::vector<Cell>& open, BasicCompletion<Cell> touched) override;

  static std::string label(Cell cell);

 private:
  Dialogs& dialogs_;
};

}  // namespace vostrel::battle
