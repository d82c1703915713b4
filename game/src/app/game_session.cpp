/*
 * Builds the game, registers its screens against it and puts them into the scene manager, and on
 * the way out takes them back by name.
 */
#include "app/game_session.hpp"

#include <utility>

#include "app/screens.hpp"

namespace vostrel::app {

// game_ is declared before screens_, so it exists when the context takes a reference to it and is
// destroyed after the registry. Installing comes last, once the registry is filled.
GameSession::GameSession(GameUses uses, const ScreenServices& screens,
                         platform::SceneManager& scenes)
    : scenes_(scenes), game_(std::move(uses)) {
  registerScreens(screens_, overlays::OverlayContext{.game = game_,
                                                     .ui = screens.ui,
                                                     .effects = screens.effects,
                                                     .assets = screens.assets,
                                                     .random = screens.random,
                                                     .keyboardFocus = screens.keyboardFocus,
                                                     .urls = screens.urls,
                                                     .client = screens.client,
                                                     .collector = screens.collector,
                                                     .particles = screens.particles,
                                                     .kit = screens.kit,
                                                     .qrScanner = screens.qrScanner,
                                                     .camera = screens.camera,
                                                     .compass = screens.compass,
                                                     .accelerometer = &screens.accelerometer},
                  screens);
  screens_.installInto(scenes);
}

// Walks the registry, so it must run while this session still exists. No destructor does it: the
// owner calls it before letting the session go.
void GameSession::uninstall() {
  for (const nav::ScreenEntry& entry : screens_.entries()) scenes_.unregisterScene(entry.name);
}

}  // namespace vostrel::app
