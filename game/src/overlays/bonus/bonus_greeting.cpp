/*
 * Picks greeting and answer keys by the streak day's band, and steps the developer walk through
 * days and agents.
 */
#include "overlays/bonus/bonus_greeting.hpp"

#include <array>

namespace vostrel::overlays {
namespace {

constexpr int kFirstBandEnd = 3;
constexpr int kSecondBandEnd = 6;
constexpr std::array<char, 3> kGreetingLetters{'A', 'B', 'C'};
constexpr std::array<char, 3> kAnswerLetters{'D', 'E', 'F'};

// The result, 0 to 2, indexes both letter arrays, so each needs one letter per band.
std::size_t bandOf(int streakDay) {
  if (streakDay <= kFirstBandEnd) return 0;
  if (streakDay <= kSecondBandEnd) return 1;
  return 2;
}

std::string keyOf(int charId, char letter) {
  return "loginBonus" + std::to_string(charId) + ":" + letter;
}

}  // namespace

std::string getLoginBonusSerif(int charId, int streakDay) {
  return keyOf(charId, kGreetingLetters[bandOf(streakDay)]);
}

std::optional<std::string> loginBonusAnswer(int charId, int streakDay) {
  if (charId != kBantering) return std::nullopt;
  return keyOf(kAnswering, kAnswerLetters[bandOf(streakDay)]);
}

// With 2 agents, {0, 7} leads to {1, 1} and {1, 7} to nothing. A day past 7 also moves on to the
// next agent.
std::optional<GreetingTurn> nextGreetingTurn(GreetingTurn turn, std::size_t agents) {
  if (turn.day < kStreakDays) return GreetingTurn{turn.agent, turn.day + 1};
  if (turn.agent + 1 >= agents) return std::nullopt;
  return GreetingTurn{turn.agent + 1, 1};
}

}  // namespace vostrel::overlays
