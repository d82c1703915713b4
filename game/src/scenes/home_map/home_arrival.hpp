#pragma once
// How the home map is arrived at, for now: from the title (which has just logged in) the
// place's weather is refreshed; from anywhere else the player is logged in first and the store
// started. Either way the band is then shown for the present time, the queued tasks are run,
// and the mission bars slide in. Every step after a reply runs only while the screen lives.
#include <cstdint>
#include <functional>

#include "model/game.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::scenes::home {

struct ArrivalSteps {
  Game& game;
  platform::Watch alive;                    // the screen's visit
  bool fromTop = false;
  std::function<void()> initStore{};        // after the login sent here
  std::function<void(std::int64_t)> showWeather;
  std::function<void(bool)> setBusy;        // while the tasks run
  std::function<void()> openMenu;
};

void arrive(ArrivalSteps steps);

}  // namespace vostrel::scenes::home
