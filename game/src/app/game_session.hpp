#pragma once
// What one application start builds and a reboot destroys: the Game and the registry of the
// screens made for it. The screens' factories capture the Game, so they go with it: uninstall()
// takes them out of the scene manager, and the next start registers every screen again.
#include "app/screens.hpp"
#include "model/game.hpp"
#include "nav/screen_registry.hpp"
#include "platform/scenes/scene_manager.hpp"

namespace vostrel::app {

class GameSession {
 public:
  // Builds the Game, registers every screen and installs them into the scene manager.
  GameSession(GameUses uses, const ScreenServices& screens, platform::SceneManager& scenes);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Takes this session's screens out of the scene manager, so that none is made for a game
  // that is gone.
  void uninstall();

  Game& game() { return game_; }
  const nav::ScreenRegistry& screens() const { return screens_; }

 private:
  platform::SceneManager& scenes_;
  Game game_;
  nav::ScreenRegistry screens_;
};

}  // namespace vostrel::app
