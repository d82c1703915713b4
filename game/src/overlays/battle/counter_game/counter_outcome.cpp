#include "overlays/battle/counter_game/counter_outcome.hpp"

#include <utility>

#include "overlays/battle/counter_game/counter_game_overlay.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kPopupGrowMs = 250;
constexpr double kPerfectBannerMs = 1250;

}  // namespace

// Stub: the timing of each outcome's close only; the looks come next.
void CounterOutcome::show(const CounterTap& tap, CounterCloseRequest close) {
  if (!close) return;
  switch (tap.kind) {
    case CounterTapKind::Early: return close(std::nullopt);
    case CounterTapKind::Late: return close(kAfterLateMs);
    case CounterTapKind::Block:
    case CounterTapKind::Pierce:
      overlay_.startTimer(kPopupGrowMs, [close](const platform::TimerEvent&) { close(kAfterPopupMs); });
      return;
    case CounterTapKind::Critical:
      overlay_.startTimer(kPerfectBannerMs, [close](const platform::TimerEvent&) { close(std::nullopt); });
      return;
    default: return;
  }
}

void CounterOutcome::refused() {}

}  // namespace vostrel::overlays
