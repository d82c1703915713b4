/*
 * Turns a predicted turn order into icons and runs the inspection that a press on one opens. An
 * update waits for the view's advance, then builds the new icons and completes once they have
 * cross-faded in. Inspection rests on two flags: handling_ shuts out further input while a slide
 * or banner runs, and done_ marks an inspection as open or opening. Closing ends in hideShield,
 * which resets both.
 */
#include "battle/control/order_strip.hpp"

#include <utility>

#include "battle/units/character.hpp"

namespace vostrel::battle {

std::vector<OrderIcon> orderIcons(const std::vector<ActOrderEntry>& order, int currentWave) {
  std::vector<OrderIcon> icons;
  if (order.size() <= kOrderHiddenTail) return icons;
  // The early return above keeps this unsigned subtraction from wrapping. With 14 entries 10 are
  // shown: the first gets entry 1 and slot 10, the last entry 10 and slot 1.
  const std::size_t shown = order.size() - kOrderHiddenTail;
  int wave = currentWave;
  for (std::size_t k = 0; k < shown; ++k) {
    OrderIcon icon;
    icon.character = order[k].character;
    icon.entry = k + 1;
    icon.slot = shown - k;
    icon.head = k == 0;
    if (icon.character) {
      icon.mirrored = icon.character->isHero2();
      // Counts wave tokens among the shown entries only: with currentWave 2 the first takes 2 and
      // the next 3.
      if (icon.character->isWave()) icon.wave = wave++;
    }
    icons.push_back(icon);
  }
  return icons;
}

void OrderStrip::updateOrder(const std::vector<ActOrderEntry>& order, Completion done) {
  updateOrderBase(order, true, std::move(done));
}

void OrderStrip::updateOrderFXOff(const std::vector<ActOrderEntry>& order, Completion done) {
  updateOrderBase(order, false, std::move(done));
}

void OrderStrip::updateOrderBase(const std::vector<ActOrderEntry>& order, bool animated,
                                 Completion done) {
  if (order.empty()) {
    scheduler_.later([done] { done(); });
    return;
  }
  // The order is read when the advance is over, as it was asked for.
  view_.advance(animated, [this, order, done] { rebuild(order, done); });
}

void OrderStrip::rebuild(const std::vector<ActOrderEntry>& order, Completion done) {
  for (const OrderIcon& icon : orderIcons(order, host_.wave())) {
    // The wave token's icon reads the state of the wave it brings when it is made.
    if (icon.wave) host_.updateWaveIcon(*icon.wave);
    view_.addIcon(icon);
  }
  view_.crossFade(std::move(done));
}

void OrderStrip::press(Character& unit) {
  if (handling_) return;
  handling_ = true;
  if (!shieldShown_) {
    view_.showShield();
    shieldShown_ = true;
  }
  if (!done_) {
    open(unit);
    return;
  }
  host_.unfadeTokens();
  if (&unit == inspected_) {
    host_.hideStatus([this] { hideShield(); });
    return;
  }
  // The switch waits until the old status has slid out. The unit is held by reference, so it must
  // still exist then.
  host_.hideStatus([this, &unit] { open(unit); });
}

void OrderStrip::open(Character& unit) {
  done_ = true;
  if (unit.isWave()) {
    // handling_ stays true until the banner closes, so presses and shield touches do nothing
    // meanwhile.
    host_.showPhaseBanner(kNextWaveBanner, [this] { hideShield(); });
    return;
  }
  inspected_ = &unit;
  host_.fadeTokens(&unit);
  if (host_.isMenuFocusing()) host_.menuZoomIn();
  host_.showStatus(unit, [this] { handling_ = false; });
}

void OrderStrip::shieldTouched() {
  // Read first: the mark is the touch's own, cleared whether or not the shield acts on it.
  const bool takenByMenu = host_.isInstanceShield();
  if (handling_ || !done_ || takenByMenu) return;
  handling_ = true;
  host_.unfadeTokens();
  host_.hideStatus([this] { hideShield(); });
}

void OrderStrip::hideShield() {
  done_ = false;
  handling_ = false;
  inspected_ = nullptr;
  if (shieldShown_) {
    view_.hideShield();
    shieldShown_ = false;
  }
}

}  // namespace vostrel::battle
