#pragma once
// The heroes' abilities besides their attacks: the innate ones that give each hero form its
// traits (C::SKILLS::DEFAULT + a hero's character id), and the move, focus, assist and
// reactive abilities that fire on their own (the bases of C::SKILLS::TACTICAL + a hero's
// character id, + 2 or 3 for an alternate form). Every id is registered once.
#include <optional>

#include "battle/skills/attack_hero.hpp"
#include "battle/skills/skill_spec.hpp"

namespace vostrel::battle::skills {

// What the entries show through; outlives the table.
struct TacticalHeroServices {
  UnitPresenter& presenter;
};

// The family table: 11 innate, 5 move, 3 focus, 5 assist and 1 reactive entry. A second
// registration of an id raises DuplicateKey ("DUPE KEY:" + id).
SkillTable tacticalHeroSkills(const TacticalHeroServices& services);

// The innate rows; `kinds` holds the unit-kind entries they run first (the human and the
// artificial innate of the basic family).
void addHeroInnateAbilities(SkillTable& table, const SkillTable& kinds);
void addHeroMoveAbilities(SkillTable& table, const TacticalHeroServices& services);
void addHeroFocusAbilities(SkillTable& table, const TacticalHeroServices& services);
void addHeroAssistAbilities(SkillTable& table, const TacticalHeroServices& services);
void addHeroReactiveAbilities(SkillTable& table, const TacticalHeroServices& services);

using TacticalApply = void (*)(UnitPresenter& presenter, SkillCall& call, Completion done);
void registerTactical(SkillTable& table, const TacticalHeroServices& services, int id,
                      const SkillSpec& spec, TacticalApply apply);
// The spec of an ability that fires whenever its kind runs: target SELF, everything open.
SkillSpec abilitySpec(std::optional<bool> staged);

// The gain a factor shows, in percent: 1.25 shows 25.
int factorGainPercent(double factor);

}  // namespace vostrel::battle::skills
