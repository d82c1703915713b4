/*
 * Passes the flow's view calls to optional hooks and still runs `then` when a zoom hook is not
 * set, so a command goes on without a display. An aim is kept in aims_ under the unit's address
 * from aim() until unaim() on the same unit.
 */
#include "battle/view/command_view.hpp"

#include <utility>

namespace vostrel::battle {

void CommandView::begin() {
  if (hooks_.menuZoomIn) hooks_.menuZoomIn();
  if (hooks_.showShield) hooks_.showShield();
}

void CommandView::after(double ms, std::function<void()> then) {
  timers_.start(ms, [then = std::move(then)](const platform::TimerEvent&) { then(); });
}

void CommandView::hideShield() {
  if (hooks_.hideShield) hooks_.hideShield();
}

void CommandView::aim(const GridUnit& target) {
  UnitToken* token = hooks_.token ? hooks_.token(target) : nullptr;
  if (!token) return;
  platform::Image* marker = hooks_.marker ? hooks_.marker(target) : nullptr;
  aims_[&target] = showAim(assets_, tweens_, *token, hooks_.heroHeight, marker);
}

void CommandView::unaim(const GridUnit& target) {
  const auto found = aims_.find(&target);
  // A unit that got no aim, say because it had no token, is passed over.
  if (found == aims_.end()) return;
  dropAim(tweens_, found->second);
  aims_.erase(found);
}

void CommandView::zoomOut(std::function<void()> then) {
  if (hooks_.zoomOut) return hooks_.zoomOut(std::move(then));
  then();
}

void CommandView::zoomOn(const GridUnit& unit, std::function<void()> then) {
  if (hooks_.zoomOn) return hooks_.zoomOn(unit, std::move(then));
  then();
}

}  // namespace vostrel::battle
