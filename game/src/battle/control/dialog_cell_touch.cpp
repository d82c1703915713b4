/*
 * Turns the open cells into dialog labels in the same order, so the picked number leads straight
 * back to its cell.
 */
#include "battle/control/dialog_cell_touch.hpp"

#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

constexpr Cell kOffTheGrid{0, 0};

}  // namespace

std::string DialogCellTouch::label(Cell cell) {
  return std::to_string(cell.x) + "," + std::to_string(cell.y);
}

void DialogCellTouch::awaitCell(const std::vector<Cell>& open, BasicCompletion<Cell> touched) {
  std::vector<std::string> labels;
  labels.reserve(open.size());
  for (const Cell& c : open) labels.push_back(label(c));
  dialogs_.select(kQuestion, labels, [open, touched](int picked) {
    // Picks count from 1: with "3,2" and "4,2" offered, 2 returns open[1], the cell 4,2, while 0
    // or 3 is refused.
    if (picked < 1 || picked > static_cast<int>(open.size())) {
      platform::print("WARN", "cell pick", "answer out of the choices", picked);
      touched(kOffTheGrid);
      return;
    }
    touched(open[static_cast<std::size_t>(picked - 1)]);
  });
}

}  // namespace vostrel::battle
