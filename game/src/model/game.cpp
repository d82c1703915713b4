#include "model/game.hpp"

namespace vostrel {

Game::Game(GameUses uses)
    : audio_(uses.navigation.audio),
      clock_(uses.clock, uses.devClock),
      player_(uses.player),
      navigation_(*this, uses.navigation),
      screens_(navigation_, uses.screens) {}

void Game::destroy() {
  navigation_.removeStillShot();
  screens_.stop();
  audio_.stopAllBGM();
}

}  // namespace vostrel
