#pragma once
// Firing the heroes' attack skills on a drawn board: the family table, the placeholder
// "skills" rows the game server seeds, and one call of a skill's apply with its effect.
#include <optional>
#include <vector>

#include "battle/skills/attack_hero.hpp"
#include "battle/units/skill_ids.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {

// One placeholder row per hero attack skill, each value inside what its skill allows:
// percentages 10 to 30 (a sleep threshold 20 to 40, a copy's health 20 to 60), counts and
// ranks 1 to 5, reaches 2 to 4 cells.
inline platform::Json heroAttackSkillRows() {
  const platform::Json percent = {10, 15, 20, 25, 30};
  const platform::Json count = {1, 2, 3, 4, 5};
  const platform::Json cells = {2, 2, 3, 3, 4};
  const std::vector<std::pair<int, platform::Json>> rows{
      {10, percent}, {11, percent}, {12, {20, 25, 30, 35, 40}},
      {20, percent}, {21, count},   {22, percent},
      {30, count},   {31, count},   {32, count},
      {40, percent}, {41, cells},   {42, count},
      {60, count},   {61, count},   {62, percent},
      {50, percent}, {51, percent}, {52, cells},
      {70, percent}, {71, {10, 15, 20, 25, 30}}, {72, percent},
      {80, percent}, {81, count},   {82, percent},
      {110, percent}, {111, {20, 30, 40, 50, 60}}, {112, count},
  };
  platform::Json out = platform::Json::object();
  for (const auto& [offset, values] : rows) {
    out[std::to_string(C::SKILLS::ATTACK + offset)] = {{"values", values}};
  }
  return out;
}

struct SkillBench {
  explicit SkillBench(const std::vector<std::string>& rows) : world(rows) {}

  // The effect a skill gets: its spec, its row's values (or the given ones) and the rank.
  battle::Effect effectOf(int id, int rank, std::optional<platform::Json> values = {}) {
    platform::Json merged = table.at(id).spec;
    merged["id"] = id;
    merged["rank"] = rank;
    merged["values"] = values ? *values : heroAttackSkillRows()[std::to_string(id)]["values"];
    return battle::Effect::fromRecord(merged);
  }

  // Runs the skill's apply with the attack's entry of `damage` on the primary target; returns
  // how often it completed once the display settled.
  int fire(int id, Character& source, Character* target, std::vector<Character*> list,
           battle::Effect effect, double damage = 100) {
    if (target) {
      battle::DamageEntry attack;
      attack.target = target;
      attack.damage = damage;
      attack.attackDampening = 0.5;
      results.setOriginalDamage(attack);
    }
    int completions = 0;
    battle::SkillCall call{source, target, std::move(list), effect, results};
    table.at(id).apply(call, [&completions] { ++completions; });
    world.settle();
    return completions;
  }

  // The entries the skill added after the attack's own.
  std::vector<battle::DamageEntry> added() const {
    return {results.damageList.begin() + (results.originalDamage ? 1 : 0),
            results.damageList.end()};
  }
  bool shown(const std::string& line) const {
    const auto& calls = world.presenter.calls;
    return std::find(calls.begin(), calls.end(), line) != calls.end();
  }

  UnitWorld world;
  battle::skills::SkillTable table = battle::skills::attackHeroSkills({world.presenter});
  battle::ActionResults results;
};

inline int heroSkill(int hero, int n) { return battle::skill_ids::heroAttack(hero, n); }

}  // namespace vostrel::testing
