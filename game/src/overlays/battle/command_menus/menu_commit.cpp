/*
 * Guards a menu's single answer with separate marks for committed, answered and bar open, beside
 * the list of touch handles to silence.
 */
#include "overlays/battle/command_menus/menu_commit.hpp"

#include <utility>

namespace vostrel::overlays {

void MenuCommit::add(ui::Touchable touchable) { touches_.push_back(std::move(touchable)); }

bool MenuCommit::commit() {
  if (once_ || answered_) return false;
  once_ = true;
  removeTouches();
  return true;
}

bool MenuCommit::answer() {
  if (answered_) return false;
  answered_ = true;
  return true;
}

void MenuCommit::removeTouches() {
  // The handles stay in the list, so a later call goes over them again.
  for (ui::Touchable& touchable : touches_) touchable.removeTouchListener();
}

bool MenuCommit::openBar() {
  if (barOpen_ || once_ || answered_) return false;
  barOpen_ = true;
  return true;
}

}  // namespace vostrel::overlays
