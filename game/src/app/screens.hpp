#pragma once
// Every screen of the game, registered for one game session.
#include <functional>

#include "nav/screen_registry.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "scenes/mission/game_battle_host.hpp"
#include "scenes/mission/mission.hpp"

namespace vostrel::app {

// Registers every scene and overlay; the factories keep `overlays`, which names the session's
// Game and the particle system (the battle's weather, the counter game's sparks; none: none),
// and the title keeps `initStore`; the battle is told whether this is a developer build;
// `standIns` take the game's and
// the player's part in a developer's watched battle; the battle's story bits label their tap
// marker with `kit` (none: they close at once).
void registerScreens(nav::ScreenRegistry& registry, const overlays::OverlayContext& overlays,
                     const std::function<void()>& initStore, bool developerBuild = false,
                     const scenes::DevBattleSwitches& devBattle = {},
                     const scenes::MissionStandIns& standIns = {},
                     typeloom::BitmapTextKit* kit = nullptr);

}  // namespace vostrel::app
