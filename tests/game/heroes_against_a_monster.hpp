#pragma once
// The small battle the on-screen tests open: the heroes given, in order, beside one shipped
// monster on a clear day, with no story of its own. The heroes start at the left side, (1, 2),
// (1, 3) and on; the monster stands at (7, 3) unless told.
#include <vector>

#include "platform/json.hpp"

namespace vostrel::testing {

struct MonsterPlace {
  int i = 7, j = 3;
};

inline platform::Json heroesAgainstAMonster(const std::vector<int>& heroes,
                                            MonsterPlace monster = {}) {
  platform::Json characters = platform::Json::array();
  platform::Json team = platform::Json::array();
  int id = 0;
  for (const int charId : heroes) {
    characters.push_back({{"id", ++id}, {"charId", charId}});
    team.push_back({{"charId", charId}});
  }
  return platform::Json{
      {"sid", "0101"},
      {"key", "k"},
      {"mission",
       {{"sid", "0101"},
        {"terrainWidth", 9},
        {"terrainHeight", 5},
        {"startArea", "side"},
        {"tokens",
         {{"characters", characters},
          {"placed", platform::Json::array({{{"charId", 10010}, {"i", monster.i}, {"j", monster.j}}})}}}}},
      {"team", team},
      {"weatherSpec", {{"day", 300}, {"weather", 200}}}};
}

}  // namespace vostrel::testing
