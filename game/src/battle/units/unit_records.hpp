#pragma once
// The records a battle unit keeps besides its stats: what the battle did to it and by it, and
// what its AI remembers. Units name each other by token id.
#include <map>
#include <vector>

#include "core/defines_battle.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

struct BattleStats {
  double totalWounds = 0;
  std::map<int, double> wounds;  // by the id of the unit that dealt them
  double totalDamage = 0;
  std::map<int, double> damage;  // by target id
  double totalHealed = 0;
  std::map<int, double> healed;  // by healer id
  double totalHealing = 0;
  std::map<int, double> healing;  // by target id
  int totalActions = 0;           // the unit's own turn number
  int totalKills = 0;
  std::map<int, int> kills;           // victim id -> victim id
  std::map<int, int> skillUseTable;  // attack-pattern number -> count
};

struct AiInfo {
  int id = 0;  // C::AI::TYPES
  int type = C::AI::ACTION::ATTACK;
  int targetId = 0;  // 0 for none
};

// An equipped item as the unit's bonuses read it: the item's own fields (attack, range,
// lethalBonus, boostBonuses, ...) and whether it has been used up.
struct UnitItem {
  int id = 0;
  platform::Json fields = platform::Json::object();
  bool used = false;
};

}  // namespace vostrel::battle
