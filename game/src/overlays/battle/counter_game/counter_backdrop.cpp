#include "overlays/battle/counter_game/counter_backdrop.hpp"

#include "overlays/battle/counter_game/counter_game_overlay.hpp"

namespace vostrel::overlays {

// Stub: the backdrop's looks come next.
void CounterBackdrop::build() {}

void CounterBackdrop::fadeOut(double ms) {
  if (speedLines_) overlay_.tweenTo(*speedLines_, {{platform::Property::Alpha, 0}}, {.time = ms});
}

}  // namespace vostrel::overlays
