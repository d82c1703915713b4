#pragma once
// Every scene and overlay of the game, registered by the screens' own register functions.
#include "nav/screen_registry.hpp"
#include "platform/scenes/scene_manager.hpp"

namespace vostrel::app {

// Fills the registry: the scenes, then the overlays.
void registerScreens(nav::ScreenRegistry& registry);

// Hands every registered screen to the scene manager under its name.
void installScreens(const nav::ScreenRegistry& registry, platform::SceneManager& scenes);

}  // namespace vostrel::app
