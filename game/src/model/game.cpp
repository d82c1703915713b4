#include "model/game.hpp"

namespace vostrel {

Game::Game(GameUses uses)
    : clock_(uses.clock, uses.devClock),
      player_(uses.player),
      navigation_(*this, uses.navigation),
      screens_(navigation_, uses.screens) {}

}  // namespace vostrel
