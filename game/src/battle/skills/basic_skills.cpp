/*
 * Builds one skill table by passing it through three registration steps in turn, then returns it.
 */
#include "battle/skills/basic_skills.hpp"

namespace vostrel::battle::skills {

SkillTable basicSkills(const BasicSkillServices& services) {
  SkillTable table;
  addFocusAndAssist(table, services);
  addInteractions(table, services);
  addInnateAbilities(table, services);
  return table;
}

}  // namespace vostrel::battle::skills
