#include "overlays/battle/minigame/blade_look.hpp"

#include "overlays/battle/minigame/minigame_overlay.hpp"

namespace vostrel::overlays {

void BladeLook::build() {}

void BladeLook::frame() {}

void BladeLook::hit(const BladeHit& /*hit*/) {}

}  // namespace vostrel::overlays
