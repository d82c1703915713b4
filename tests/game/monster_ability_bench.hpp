#pragma once
// The monsters' move abilities and counters on a drawn board, run through the acting unit's
// own skill pipeline: the family's entries are the registry, the pipeline's gates, target
// filters, staging and damage step all apply. What an action shows is read from the recording
// presenter's lines.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/skills/tactical_monster_move.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
// Its own namespace: the other skill tests use short names of their own.
namespace monster_ability {

inline constexpr int moveId(int monster) { return C::SKILLS::TACTICAL::MOVE + monster; }
inline constexpr int counterId(int monster) { return C::SKILLS::TACTICAL::REACTIVE + monster; }

struct AbilityBench {
  explicit AbilityBench(const std::vector<std::string>& rows, std::uint32_t seed = 7)
      : world(rows, seed) {
    for (auto& [id, entry] : table) world.skills.testSkills.entries[id] = entry;
  }

  // One action of `unit` whose only reference is `id`, against `target`; gives how often the
  // pipeline completed once the display settled, and fails the test when the entry itself
  // completed twice (the pipeline's developer alert).
  int act(Character& unit, Character* target, int id) {
    results.effectsList.push_back(battle::SkillRef::of(id));
    int completions = 0;
    unit.applyEffects(target, results, [&completions] { ++completions; });
    world.settle();
    EXPECT_EQ(countOf("alert Skill:"), 0u) << id;
    return completions;
  }

  // An attack of `attacker` on `defender` whose attack entry (already resolved) dealt `damage`,
  // answered by the defender's counter `monster`.
  int counter(Character& attacker, Character& defender, int monster, double damage = 20) {
    battle::DamageEntry attack;
    attack.target = &defender;
    attack.damage = damage;
    attack.done = true;
    results.action = "attack";
    results.setOriginalDamage(attack);
    return act(attacker, &defender, counterId(monster));
  }

  // Whether the unit showed the text (as a message, a banner or an effect number).
  bool shown(const std::string& call, int unitId, const std::string& text) const {
    const std::string start = call + " " + std::to_string(unitId) + " " + text + " ";
    const auto& calls = world.presenter.calls;
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& line) { return line.rfind(start, 0) == 0; });
  }
  std::size_t countOf(const std::string& prefix) const {
    const auto& calls = world.presenter.calls;
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](const auto& l) {
      return l.rfind(prefix, 0) == 0;
    }));
  }
  // The numbered modifiers of the unit: "name a1.2 s1 d1 t2".
  std::vector<std::string> deltas(const Character& unit) const {
    std::vector<std::string> out;
    unit.state().statusEffects.forEach(
        [&](battle::StatusKey key, const battle::StatusMap::Record& r) {
          if (key.status != battle::Status::Delta) return;
          auto factor = [&](const char* k) {
            char text[16];
            std::snprintf(text, sizeof text, "%g", r.value(k, 1.0));
            return std::string(text);
          };
          out.push_back(r.value("name", std::string("-")) + " a" + factor("attackFactor") +
                        " s" + factor("speedFactor") + " d" + factor("defenseFactor") + " t" +
                        std::to_string(r.value("duration", 0)));
        });
    return out;
  }

  UnitWorld world;
  battle::skills::SkillTable table =
      battle::skills::monsterMoveAndCounterSkills({world.presenter});
  battle::ActionResults results;
};

}  // namespace monster_ability
}  // namespace vostrel::testing
