#pragma once
// The team's figures for analytics and for the server: each hero's power at the start of a
// battle, and the long-run table of the attack patterns a hero uses, which recorded teams
// replay in battles against other players. Pure functions over the scene's heroes.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.hpp"

namespace vostrel::battle {

class Character;

struct HeroPower {
  long long power = 0;
  int level = 1;
  bool operator==(const HeroPower&) const = default;
};

struct HeroPowerList {
  std::map<int, HeroPower> byCharId;
  long long total = 0;
};

// The nearest whole number, halves up (223.5 gives 224, -0.5 gives 0).
long long roundHalfUp(double value);

// `heroes`: getHeroCharacters(), guests and fallen heroes included. Powers round halves up.
HeroPowerList getHeroPowerList(const std::vector<Character*>& heroes);
// The list as the "teampower" event carries it: {charId as text: {power, level}, ..., total}.
platform::Json toJson(const HeroPowerList& list);

// The player's stored table of a hero (17 smoothed percentages, possibly absent: null), or
// none when the player does not own that hero.
using StoredSkillUseTable = std::function<std::optional<platform::Json>(int charId)>;

// The weight the stored table keeps; this battle's share brings the rest.
inline constexpr double kSkillUseKeptWeight = 0.8;
inline constexpr double kSkillUseBattleWeight = 0.2;
inline constexpr double kPercent = 100;

// By charId as text, a list of 17 numbers for each owned hero that has a table in its battle
// statistics; guests, owned by nobody, are left out. A hero with no counted attack keeps its
// stored figures (absent ones as 0).
platform::Json getSmoothedSkillUseTable(const std::vector<Character*>& heroes,
                                        const StoredSkillUseTable& storedTable);

// True for a list of exactly 17 numbers: the only form a hero's stored table takes.
bool isSkillUseTable(const platform::Json& table);

// The server reply's table for the hero (its `rewards` record's `skillUseTable` under the
// charId as text), when it is a list of 17 numbers; any other entry is passed over with a
// "WARN".
std::optional<platform::Json> replySkillUseTable(const platform::Json& replyRewards, int charId);

}  // namespace vostrel::battle
