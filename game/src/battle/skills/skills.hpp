#pragma once
// The skill registry: every family's table merged into one, keyed by skill id, built once and
// only read afterwards. It answers the units' pipeline (`find`) and the game model's skill
// templates (`specOf`, for skills the "skills" table lacks).
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/skills/attack_hero.hpp"
#include "battle/skills/basic_skills.hpp"
#include "battle/skills/leader_skills.hpp"
#include "battle/units/skill_registry.hpp"
#include "model/characters.hpp"

namespace vostrel::battle::skills {

// The seven family tables, in merge order; an id two of them define keeps the later entry.
struct SkillFamilies {
  SkillTable basic;
  SkillTable leader;  // the V-Skills
  SkillTable attackHero;
  SkillTable tacticalHero;  // the heroes' innate, move, focus, assist and reactive abilities
  SkillTable attackMonster;
  SkillTable tacticalMonster;  // the monsters' innate, move, focus and counter abilities
  SkillTable item;             // item skills and gear passives
};

// Whether the game data's "skills" table has a row for the id.
using SkillRowLookup = std::function<bool(int skillId)>;

// A hero attack skill without its "skills" row: its values by rank would be missing, so the
// load stops. The text names the id modulo 100000, the skill's offset.
struct MissingHeroAttackSpec : std::runtime_error {
  explicit MissingHeroAttackSpec(int skillId);
};

// What the shipped families draw through; outlives the registry.
struct SkillServices {
  UnitPresenter& presenter;
  LeaderSkillView* leaderView = nullptr;  // the V-Skills' zoom and static; none: skipped
};

class Skills final : public SkillRegistry, public vostrel::SkillRegistry {
 public:
  // Merges the families and checks every hero attack id against the rows; throws
  // MissingHeroAttackSpec at the first that has none.
  Skills(SkillFamilies families, const SkillRowLookup& hasRow);
  // Every shipped family; a family's own refusals (DuplicateKey) stop the load as well.
  static SkillFamilies shippedFamilies(const SkillServices& services);

  const SkillEntry* find(int id) const override;
  const platform::Json* specOf(int skillId) const override;
  // Staged while it plays: as the spec's `isStaged` says, else by the id's family. False for
  // an id without an entry.
  bool isStaged(int id) const;
  std::size_t size() const { return table_.size(); }
  std::vector<int> ids() const;

 private:
  SkillTable table_;
};

// The merge alone, later families winning.
SkillTable mergeFamilies(SkillFamilies families);
// Throws MissingHeroAttackSpec for the first hero attack id of the table without a row; the
// monster attacks, the items and every id at or below ATTACK are not looked up.
void checkHeroAttackRows(const SkillTable& table, const SkillRowLookup& hasRow);

}  // namespace vostrel::battle::skills
