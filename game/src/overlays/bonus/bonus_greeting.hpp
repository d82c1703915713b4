#pragma once
// What the login bonus's greeting says: the agent's line for the streak day, in three bands
// (days 1-3, 4-6, 7 on), and the answer character 10 gives when the agent is character 80.
// In developer builds the greetings can be walked through: every agent, each streak day.
#include <cstddef>
#include <optional>
#include <string>

namespace vostrel::overlays {

inline constexpr int kBantering = 80;  // the agent character 10 answers
inline constexpr int kAnswering = 10;
inline constexpr int kStreakDays = 7;  // the developer walk's days per agent

// "loginBonus" + charId + ":" + "A", "B" or "C"; a day below 1 counts as the first band.
std::string getLoginBonusSerif(int charId, int streakDay);
// "loginBonus10:D", "E" or "F" by the same bands for character 80; nothing for the others.
std::optional<std::string> loginBonusAnswer(int charId, int streakDay);

// One greeting of the developer walk: the agent's place among the owned ones and the day.
struct GreetingTurn {
  std::size_t agent = 0;
  int day = 1;
  friend bool operator==(const GreetingTurn&, const GreetingTurn&) = default;
};
// The turn after `turn`: the next day, after day 7 day 1 with the next agent; nothing once the
// last of `agents` has greeted day 7.
std::optional<GreetingTurn> nextGreetingTurn(GreetingTurn turn, std::size_t agents);

}  // namespace vostrel::overlays
