/*
 * Pushes a text and a grey flag for each boost kind, first to last, to the presenter. The bar
 * stores no totals, so every call needs a fresh reading.
 */
#include "battle/control/boost_bar.hpp"

#include <string>
#include <utility>

#include "core/defines_core.hpp"

namespace vostrel::battle {
namespace {

constexpr int kFirstKind = C::BOOSTS::KINDS::ATTACK;
constexpr int kLastKind = C::BOOSTS::KINDS::MAX;

}  // namespace

void BoostBar::update(const std::optional<BoostReading>& unit) {
  if (unit && !unit->hero) {
    off();
    return;
  }
  for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
    BoostCounterLook look;
    if (unit) {
      // A kind missing from the totals shows 0; only the absence of a unit leaves the text at its
      // default.
      const auto it = unit->totals.find(kind);
      look.text = std::to_string(it == unit->totals.end() ? 0 : it->second);
    }
    presenter_.setBoostCounter(kind, look);
  }
}

void BoostBar::off() {
  for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
    presenter_.setBoostCounter(kind, BoostCounterLook{.text = "", .grey = true});
  }
}

void BoostBar::pop(const std::optional<BoostReading>& unit, int kind, Completion done) {
  // The totals change when the swell ends, not when it starts, so the reading is captured by value
  // to last until then.
  presenter_.scaleBoostIcon(kind, kPopScale, kPopMs,
                            [this, unit, kind, done = std::move(done)]() mutable {
                              update(unit);
                              presenter_.scaleBoostIcon(kind, 1, kSettleMs, std::move(done));
                            });
}

}  // namespace vostrel::battle
