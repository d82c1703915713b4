#pragma once
// A battle overlay's own generator. Its seed is one draw of the cosmetic stream, so what the
// overlay draws (sphere places, blade spins, flickers) never moves the rules stream: a battle
// replays from its seed and the results its play log keeps, whatever the overlays drew.
#include "core/random.hpp"

namespace vostrel::overlays {

Random overlayRandom(Random& cosmetic);

}  // namespace vostrel::overlays
