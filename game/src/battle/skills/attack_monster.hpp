#pragma once
// The monsters' attack skills: numbered C::SKILLS::ATTACK + a monster's character id + the
// skill's number in its set, each fired by chance during that monster's own attack.
#include <vector>

#include "battle/skills/attack_hero.hpp"

namespace vostrel::battle::skills {

// Every monster attack id the family registers, in its tables' order (the alias of Lock Jaw
// after the first three tables, the later sets after it).
std::vector<int> monsterAttackIds();

// The family table; a second registration of one id raises DuplicateKey ("DUPE KEY:" + id),
// and a spec row that names a value outside its constant group, or has no apply, stops the
// load with std::invalid_argument.
SkillTable attackMonsterSkills(const AttackSkillServices& services);

}  // namespace vostrel::battle::skills
