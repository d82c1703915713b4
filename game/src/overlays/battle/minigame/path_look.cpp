#include "overlays/battle/minigame/path_look.hpp"

#include "overlays/battle/minigame/minigame_overlay.hpp"

namespace vostrel::overlays {

void PathLook::appended(const PointAppended& /*point*/) {}

void PathLook::cleared() {}

void PathLook::ended() {}

void PathLook::pulseSpark() {}

std::size_t PathLook::lineCount() const { return 0; }

}  // namespace vostrel::overlays
