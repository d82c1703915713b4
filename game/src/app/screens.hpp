#pragma once
// Every screen of the game, registered for one game session.
#include "nav/screen_registry.hpp"
#include "overlays/frame/overlay_context.hpp"

namespace vostrel::app {

// Registers every scene and overlay; the overlays' factories keep `overlays`, which names the
// session's Game.
void registerScreens(nav::ScreenRegistry& registry, const overlays::OverlayContext& overlays);

}  // namespace vostrel::app
