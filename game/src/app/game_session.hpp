#pragma once
// What one application start builds and a reboot destroys: the Game and the registry of the
// screens made for it. The screens' factories may capture the Game, so the registry goes with
// it and the next start registers every screen again.
#include "model/game.hpp"
#include "nav/screen_registry.hpp"
#include "platform/scenes/scene_manager.hpp"

namespace vostrel::app {

class GameSession {
 public:
  // Builds the Game, registers every screen and installs them into the scene manager.
  GameSession(GameServices services, platform::SceneManager& scenes);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  Game& game() { return game_; }
  const nav::ScreenRegistry& screens() const { return screens_; }

 private:
  Game game_;
  nav::ScreenRegistry screens_;
};

}  // namespace vostrel::app
