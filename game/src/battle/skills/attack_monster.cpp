/*
 * Builds the table of monster attack skills and checks it against the ids that the spec tables
 * list. The add functions share one registrar bound to the table, and the check runs after the
 * last of them, so a spec row left without a skill stops the load instead of failing in battle.
 */
#include "battle/skills/attack_monster.hpp"

#include <stdexcept>
#include <string>

#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills {
namespace {

// Lock Jaw serves the Mictlan pack under a second id.
constexpr int kLockJaw = 10082, kPackLockJaw = 11300;

}  // namespace

std::vector<int> monsterAttackIds() {
  std::vector<int> ids;
  for (auto table : {monster::hackerBomberBeastSpecs(), monster::packStranglerPhantomSpecs(),
                     monster::screamerSwarmThiefSpecs(), monster::spiderUndeadCreatureSpecs(),
                     monster::flierNinjaSoldierSpecs()}) {
    for (const monster::SpecRow& row : table) ids.push_back(monster::idOf(row.offset));
  }
  // Added by hand because this id comes from the alias made in attackMonsterSkills, so the check
  // there covers it too.
  ids.push_back(monster::idOf(kPackLockJaw));
  for (const monster::SpecRow& row : monster::seasonalSpecs()) {
    ids.push_back(monster::idOf(row.offset));
  }
  return ids;
}

SkillTable attackMonsterSkills(const AttackSkillServices& services) {
  SkillTable table;
  monster::MonsterRegistrar registrar(table, services.presenter);
  monster::addHackerSkills(registrar);
  monster::addBomberSkills(registrar);
  monster::addBeastSkills(registrar);
  // Arguments go new id first, then the id whose skill it shares.
  registrar.alias(kPackLockJaw, kLockJaw);
  monster::addPackSkills(registrar);
  monster::addStranglerSkills(registrar);
  monster::addPhantomSaboteurSkills(registrar);
  monster::addScreamerSkills(registrar);
  monster::addSwarmPincerSkills(registrar);
  monster::addSpiderSkills(registrar);
  monster::addSlamNetSkills(registrar);
  monster::addUndeadSkills(registrar);
  monster::addCreatureSkills(registrar);
  monster::addFlierSkills(registrar);
  monster::addNinjaAgentSkills(registrar);
  monster::addSoldierSkills(registrar);
  monster::addPresentGarlandSkills(registrar);
  monster::addRevellerSkills(registrar);
  monster::addSweetSkills(registrar);
  // Looks from the list to the table: the first listed id without an entry raises the exception,
  // and its number is in the message.
  for (int id : monsterAttackIds()) {
    if (!table.contains(id)) {
      throw std::invalid_argument("Missing apply for monster attack skill: " +
                                  std::to_string(id));
    }
  }
  return table;
}

}  // namespace vostrel::battle::skills
