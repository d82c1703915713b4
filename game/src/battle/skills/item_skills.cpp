/*
 * Builds the item skill table by letting the care, grenade, smoke and gear families each add their
 * entries.
 */
#include "battle/skills/item_skills.hpp"

namespace vostrel::battle::skills {

SkillTable itemSkills(const ItemSkillServices& services) {
  SkillTable table;
  addItemCareSkills(table, services);
  addItemGrenadeSkills(table, services);
  addItemSmokeSkills(table, services);
  addGearPassives(table, services);
  return table;
}

}  // namespace vostrel::battle::skills
