/*
 * Parses the markdown once into sections and tables, then hands them to four readers that share
 * one problem list and run in the order the braced list gives.
 */
#include "skill_tables.hpp"

namespace mdtables::skills {

std::vector<Transcript> transcribe(std::string_view markdown, Problems& problems) {
  const std::vector<Section> sections = readSections(markdown);
  const std::vector<Table> tables = readTables(markdown);
  return {
      {"monster_attack_skills", Scope::Whole, monsterRows(sections, tables, problems)},
      {"hero_attack_skills", Scope::Whole, heroRows(tables, problems)},
      {"items", Scope::Whole, itemTables(tables, problems)},
      {"item_skills", Scope::Whole, itemSkillTables(tables, problems)},
  };
}

}  // namespace mdtables::skills
