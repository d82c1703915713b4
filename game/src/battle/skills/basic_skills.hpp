#pragma once
// The skills every unit shares: focus, assist and the seven interactions with a neighbour (ids
// C::SKILLS::FOCUS ... USE themselves), and the innate abilities that turn a unit's kind into
// permanent statuses (C::SKILLS::DEFAULT + a kind of C::CHARACTERS::KINDS, and + an object's
// character id for the objects that carry a fixed drop). Every id is registered once.
#include <array>

#include "battle/skills/attack_hero.hpp"
#include "battle/skills/skill_spec.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"

namespace vostrel::battle::skills {

// What the entries show through; outlives the table.
struct BasicSkillServices {
  UnitPresenter& presenter;
};

namespace SK = C::SKILLS;
inline constexpr std::array<int, 9> kUniversalActionIds{
    SK::FOCUS, SK::ASSIST, SK::PUSH, SK::RUSH, SK::PULL, SK::DRAG, SK::SWAP, SK::SWING, SK::USE};
// The objects whose innate ability fixes what they drop when knocked out.
inline constexpr std::array<int, 7> kDropObjectIds{20060, 20070, 20080, 20200, 20210, 20220, 20230};

// The family table: 9 universal actions, 10 kind entries and 7 object-drop entries. A second
// registration of an id raises DuplicateKey ("DUPE KEY:" + id).
SkillTable basicSkills(const BasicSkillServices& services);

void addFocusAndAssist(SkillTable& table, const BasicSkillServices& services);
void addInteractions(SkillTable& table, const BasicSkillServices& services);
void addInnateAbilities(SkillTable& table, const BasicSkillServices& services);

}  // namespace vostrel::battle::skills
