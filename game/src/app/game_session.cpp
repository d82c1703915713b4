#include "app/game_session.hpp"

#include <utility>

#include "app/screens.hpp"

namespace vostrel::app {

GameSession::GameSession(GameServices services, platform::SceneManager& scenes)
    : game_(std::move(services)) {
  registerScreens(screens_);
  installScreens(screens_, scenes);
}

}  // namespace vostrel::app
