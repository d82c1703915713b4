#pragma once
// The heroes' attack skills: three per hero, numbered C::SKILLS::ATTACK + hero id + 0, 1, 2,
// registered once each in the heroes' order.
#include <array>
#include <map>

#include "battle/units/skill_registry.hpp"
#include "battle/units/unit_presenter.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"

namespace vostrel::battle::skills {

using SkillTable = std::map<int, SkillEntry>;

// What the skills show through; outlives the table.
struct AttackSkillServices {
  UnitPresenter& presenter;
};

namespace H = C::CHARACTERS::HEROES;
// The heroes in their registration order.
inline constexpr std::array<int, 9> kHeroOrder{H::GOICCI, H::ADAM,    H::ASTRID,
                                               H::FUMA,   H::NIKITA,  H::ALICE,
                                               H::LAZARUS, H::KUKU,   H::REI};
inline constexpr int kSkillsPerHero = 3;

// The 27 hero attack ids in registration order.
std::array<int, kHeroOrder.size() * kSkillsPerHero> heroAttackIds();

// The family table; a second registration of one id raises DuplicateKey ("DUPE KEY:" + id).
SkillTable attackHeroSkills(const AttackSkillServices& services);

// Each hero's three entries.
void addGoicciSkills(SkillTable& table, const AttackSkillServices& services);
void addAdamSkills(SkillTable& table, const AttackSkillServices& services);
void addAstridSkills(SkillTable& table, const AttackSkillServices& services);
void addFumaSkills(SkillTable& table, const AttackSkillServices& services);
void addNikitaSkills(SkillTable& table, const AttackSkillServices& services);
void addAliceSkills(SkillTable& table, const AttackSkillServices& services);
void addLazarusSkills(SkillTable& table, const AttackSkillServices& services);
void addKukuSkills(SkillTable& table, const AttackSkillServices& services);
void addReiSkills(SkillTable& table, const AttackSkillServices& services);

}  // namespace vostrel::battle::skills
