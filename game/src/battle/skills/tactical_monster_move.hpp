#pragma once
// The monsters' abilities beside their attacks: the move abilities (C::SKILLS::TACTICAL::MOVE
// + a monster's character id), which answer the battle's weather and the monster's own health
// and movement on every action; the focus and assist ability of the sunflower (C::SKILLS::FOCUS
// and ASSIST + its character id); and the counters (C::SKILLS::TACTICAL::REACTIVE + a monster's
// character id), which strike back at a unit that attacks the monster in melee.
#include <array>

#include "battle/skills/attack_hero.hpp"

namespace vostrel::battle::skills {

// What the entries show through; outlives the table.
struct MonsterAbilityServices {
  UnitPresenter& presenter;
};

inline constexpr std::array<int, 11> kMonsterMoveAbilityMonsters{
    10020, 10040, 10190, 10240, 10250, 10340, 10470, 10480, 10550, 10780, 10860};
inline constexpr int kSunflowerMonster = 11090;
inline constexpr std::array<int, 8> kMonsterCounterMonsters{10040, 10220, 10240, 10500,
                                                            10790, 10820, 10960, 11280};

// The move abilities, the sunflower's focus and assist entry and the counters; a second
// registration of an id raises DuplicateKey ("DUPE KEY:" + id).
SkillTable monsterMoveAndCounterSkills(const MonsterAbilityServices& services);

void addMonsterMoveAbilities(SkillTable& table, const MonsterAbilityServices& services);
void addSunflowerFocusAssist(SkillTable& table, const MonsterAbilityServices& services);
void addMonsterCounters(SkillTable& table, const MonsterAbilityServices& services);

}  // namespace vostrel::battle::skills
