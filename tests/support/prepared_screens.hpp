#pragma once
// The screens that open only with the game in some state, each with what puts it there. The
// every-screen test and the every-screen benchmark open them the same way.
#include <functional>
#include <map>
#include <string>

#include "model/game.hpp"
#include "platform/json.hpp"

namespace vostrel::testing {

inline const std::map<std::string, std::function<void(Game&)>, std::less<>>& preparedScreens() {
  static const std::map<std::string, std::function<void(Game&)>, std::less<>> prepared = {
      // The battle plays the mission state the team selection leaves; without one it goes
      // home. A shipped monster stands on the board, so the battle makes a unit from the data.
      {"mission",
       [](Game& game) {
         game.setMissionState(platform::Json{
             {"sid", "0101"},
             {"key", "k"},
             {"mission",
              {{"sid", "0101"},
               {"terrainWidth", 9},
               {"terrainHeight", 5},
               {"tokens", {{"placed", {{{"charId", 10010}, {"i", 7}, {"j", 3}}}}}}}},
             {"weatherSpec", {{"day", 300}, {"weather", 200}}}});
       }},
  };
  return prepared;
}

// Puts the game in the state `name` needs, if it needs one.
inline void prepareScreen(const std::string& name, Game& game) {
  const auto& prepared = preparedScreens();
  if (const auto it = prepared.find(name); it != prepared.end()) it->second(game);
}

}  // namespace vostrel::testing
