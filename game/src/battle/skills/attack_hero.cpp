/*
 * Lists the hero attack ids and fills the table of their skills. Both follow the same hero order,
 * though the finished table, being a map, iterates by id.
 */
#include "battle/skills/attack_hero.hpp"

#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {

std::array<int, kHeroOrder.size() * kSkillsPerHero> heroAttackIds() {
  std::array<int, kHeroOrder.size() * kSkillsPerHero> ids{};
  std::size_t at = 0;
  for (int hero : kHeroOrder) {
    // `at` runs on across heroes: Astrid, third in the order, fills positions 6, 7 and 8.
    for (int n = 0; n < kSkillsPerHero; ++n) ids[at++] = skill_ids::heroAttack(hero, n);
  }
  return ids;
}

SkillTable attackHeroSkills(const AttackSkillServices& services) {
  SkillTable table;
  addGoicciSkills(table, services);
  addAdamSkills(table, services);
  addAstridSkills(table, services);
  addFumaSkills(table, services);
  addNikitaSkills(table, services);
  addAliceSkills(table, services);
  addLazarusSkills(table, services);
  addKukuSkills(table, services);
  addReiSkills(table, services);
  return table;
}

}  // namespace vostrel::battle::skills
