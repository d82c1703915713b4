#pragma once
// What a battle unit is built from: a mission token, a hero's prepared record or a summons
// record. The fields construction reads are typed; every other field of the token stays as
// the mission gave it, in `rest`. Any field given here replaces the character record's value.
#include <optional>
#include <string>

#include "platform/json.hpp"

namespace vostrel::battle {

// Light (red) and serious (black) wounds, in hit points; both may hold fractions.
struct Wounds {
  double red = 0;
  double black = 0;
  bool operator==(const Wounds&) const = default;
};

struct TokenSpec {
  int charId = 0;
  std::optional<int> id;
  std::optional<int> i, j;
  std::optional<int> team;  // C::TEAM
  std::optional<bool> isBoss, isPvP, isGuest, locked, isPlaced;
  std::optional<int> danger, level;
  std::optional<int> hpMax, xpReward;
  std::optional<Wounds> hp;
  std::optional<double> health, attack, defense, speed;
  std::optional<int> movement, aiId, boost, xp, sp;
  std::optional<std::string> name;
  std::optional<int> alterSet;
  // Only a hero's record carries these; getCharacterInfo needs them.
  std::optional<platform::Json> skillRanks;
  std::optional<int> slots;
  platform::Json statusEffects = platform::Json::object();  // status name -> options
  platform::Json rest = platform::Json::object();           // drop, triggerId, waves, ...
};

}  // namespace vostrel::battle
