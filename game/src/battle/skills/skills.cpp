/*
 * Builds one table of skill entries from the seven families and answers lookups in it by id.
 * shippedFamilies fills the families, the constructor merges them and then checks the merged
 * result, and no method here changes table_ afterwards. find and specOf hand out pointers into
 * that table, so they must not be used once the registry is gone.
 */
#include "battle/skills/skills.hpp"

#include "battle/skills/attack_monster.hpp"
#include "battle/skills/item_skills.hpp"
#include "battle/skills/tactical_hero.hpp"
#include "battle/skills/tactical_monster_innate.hpp"
#include "battle/skills/tactical_monster_move.hpp"
#include "battle/units/skill_pipeline.hpp"

namespace vostrel::battle::skills {

namespace {

namespace S = C::SKILLS;
constexpr int kOffsetModulus = 100000;  // the bases are multiples of it

// The lower bound is open and the upper one closed: ATTACK itself needs no row, MONSTER itself
// does.
bool isHeroAttack(int id) { return id > S::ATTACK && id <= S::MONSTER; }

}  // namespace

MissingHeroAttackSpec::MissingHeroAttackSpec(int skillId)
    : std::runtime_error("Missing Spec for Hero Attack Skill: " +
                         std::to_string(skillId % kOffsetModulus)) {}

SkillTable mergeFamilies(SkillFamilies families) {
  SkillTable merged;
  for (SkillTable* family :
       {&families.basic, &families.leader, &families.attackHero, &families.tacticalHero,
        &families.attackMonster, &families.tacticalMonster, &families.item}) {
    // Overwriting is what lets the later family win; a plain insert would keep the earlier entry.
    for (auto& [id, entry] : *family) merged.insert_or_assign(id, std::move(entry));
  }
  return merged;
}

void checkHeroAttackRows(const SkillTable& table, const SkillRowLookup& hasRow) {
  for (const auto& [id, entry] : table) {
    // An empty lookup counts as having no rows, so a table with a hero attack id is then refused.
    if (isHeroAttack(id) && !(hasRow && hasRow(id))) throw MissingHeroAttackSpec(id);
  }
}

Skills::Skills(SkillFamilies families, const SkillRowLookup& hasRow)
    : table_(mergeFamilies(std::move(families))) {
  checkHeroAttackRows(table_, hasRow);
}

SkillFamilies Skills::shippedFamilies(const SkillServices& services) {
  const AttackSkillServices attack{services.presenter};
  SkillFamilies families;
  families.basic = basicSkills({services.presenter});
  families.leader = leaderSkills({services.presenter, services.leaderView});
  families.attackHero = attackHeroSkills(attack);
  families.tacticalHero = tacticalHeroSkills({services.presenter});
  families.attackMonster = attackMonsterSkills(attack);
  // The basic family must be filled before this, because the innate skills are built from its
  // entries.
  families.tacticalMonster.merge(monsterInnateSkills(families.basic));
  families.tacticalMonster.merge(monsterMoveAndCounterSkills({services.presenter}));
  families.item = itemSkills({services.presenter});
  return families;
}

const SkillEntry* Skills::find(int id) const {
  const auto it = table_.find(id);
  return it != table_.end() ? &it->second : nullptr;
}

const platform::Json* Skills::specOf(int skillId) const {
  const SkillEntry* entry = find(skillId);
  return entry ? &entry->spec : nullptr;
}

bool Skills::isStaged(int id) const {
  const SkillEntry* entry = find(id);
  if (!entry) return false;
  // The id goes into a copy, so the stored spec that specOf hands out stays without it.
  platform::Json record = entry->spec;
  record["id"] = id;
  return staysOnStage(Effect::fromRecord(std::move(record)));
}

std::vector<int> Skills::ids() const {
  std::vector<int> out;
  out.reserve(table_.size());
  for (const auto& [id, entry] : table_) out.push_back(id);
  return out;
}

}  // namespace vostrel::battle::skills
