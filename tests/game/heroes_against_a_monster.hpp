#pragma once
// The small battle the on-screen tests open: the heroes given, in order, beside one shipped
// monster on a clear day, with no story of its own.
#include <vector>

#include "platform/json.hpp"

namespace vostrel::testing {

inline platform::Json heroesAgainstAMonster(const std::vector<int>& heroes) {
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
          {"placed", platform::Json::array({{{"charId", 10010}, {"i", 7}, {"j", 3}}})}}}}},
      {"team", team},
      {"weatherSpec", {{"day", 300}, {"weather", 200}}}};
}

}  // namespace vostrel::testing
