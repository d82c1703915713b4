#include "overlays/battle/minigame/sphere_look.hpp"

#include "overlays/battle/minigame/minigame_overlay.hpp"

namespace vostrel::overlays {

void SphereLook::build() {}

std::vector<std::size_t> SphereLook::under(double /*x*/, double /*y*/) const { return {}; }

std::optional<FieldPoint> SphereLook::placeOf(std::size_t /*index*/) const { return std::nullopt; }

void SphereLook::taken(const SphereTaken& /*taken*/) {}

}  // namespace vostrel::overlays
