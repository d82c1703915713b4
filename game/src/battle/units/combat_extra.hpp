#pragma once
// A unit's combat situation against a target, summed up before it acts: the boosts that count,
// who supports and flanks it, how far it moved and what it sees. A new record each time.
#include <map>
#include <optional>
#include <vector>

#include "battle/rules/line_of_sight.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

class Character;

struct SupportBoost {
  Character* character = nullptr;  // the supporting ally
  int boost = 0;                   // its C::BOOSTS::KINDS
  bool highAffinity = false;
};

struct CombatExtra {
  std::map<int, int> totalBoosts;  // boost kind 1..4 -> count, never below 0; empty for the wave
  std::vector<SupportBoost> boosts;
  std::vector<int> supportBoosts;
  std::vector<Character*> supportList;
  std::vector<Character*> selfFlankList;
  std::vector<Character*> targetFlankList;
  std::vector<int> boardBoosts;
  std::vector<int> missionBoosts;
  std::optional<std::map<int, int>> comboBoosts;  // only with a target
  int moveDistance = 0;
  int assistTeamSync = 0;
  int boostAttack = 0, boostDefense = 0, boostHealing = 0, boostSpeed = 0;  // percent
  std::optional<bool> lineofSight;
  std::optional<int> coverRatio;
  std::optional<std::vector<Obstacle>> obstacles;

  int total(int kind) const {
    const auto it = totalBoosts.find(kind);
    return it == totalBoosts.end() ? 0 : it->second;
  }
  // {"totalBoosts": {"1": n, ...}, "coverRatio": c}, as the bonus getters read it.
  platform::Json bonusRecord() const;
};

}  // namespace vostrel::battle
