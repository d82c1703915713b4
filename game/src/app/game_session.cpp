#include "app/game_session.hpp"

#include <utility>

#include "app/screens.hpp"

namespace vostrel::app {

GameSession::GameSession(GameUses uses, const ScreenServices& screens,
                         platform::SceneManager& scenes)
    : game_(std::move(uses)) {
  registerScreens(screens_, overlays::OverlayContext{.game = game_,
                                                     .ui = screens.ui,
                                                     .effects = screens.effects,
                                                     .assets = screens.assets,
                                                     .random = screens.random,
                                                     .keyboardFocus = screens.keyboardFocus,
                                                     .urls = screens.urls,
                                                     .client = screens.client});
  screens_.installInto(scenes);
}

}  // namespace vostrel::app
