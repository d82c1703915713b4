/*
 * Gathers the hexes, buffs and strikes into one new table, which is returned by value.
 */
#include "battle/skills/leader_skills.hpp"

namespace vostrel::battle::skills {

SkillTable leaderSkills(const LeaderSkillServices& services) {
  SkillTable table;
  addLeaderHexes(table, services);
  addLeaderBuffs(table, services);
  addLeaderStrikes(table, services);
  return table;
}

}  // namespace vostrel::battle::skills
