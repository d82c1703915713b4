#pragma once
// The monsters' innate abilities (C::SKILLS::DEFAULT + a monster's character id): the permanent
// traits of one kind of monster, written as rows of data. A row may start from the innate
// ability of a unit kind or from another monster's row; one apply walks that chain and makes
// every row's statuses on the acting unit, root first.
#include <span>
#include <vector>

#include "battle/skills/attack_hero.hpp"
#include "battle/units/status_names.hpp"

namespace vostrel::battle::skills::monster {

// How a row's status is made: lasting and listed among the unit's inherent traits, or plain
// (no options: it never wears out either, but the status panel lists it as temporary).
enum class InnateOptions { Lasting, Plain };

struct InnateStatus {
  Status status;
  InnateOptions options = InnateOptions::Lasting;
};

// No base: the row's statuses are all there is.
inline constexpr int kNoInnateBase = 0;

struct InnateRow {
  int monster;               // the character id, the entry's offset
  int base = kNoInnateBase;  // a unit kind (C::CHARACTERS::KINDS) or another row's monster
  std::vector<InnateStatus> statuses;
  bool logsRun = false;  // logs "Skill:" with its name and the unit before it runs
};

// The shipped rows, one per monster, in id order.
std::span<const InnateRow> innateRows();

// The family's entries for `rows`, each run through its base chain. A kind base runs the
// kind's own entry of `kindEntries` (the basic family). A base that is neither a row nor a
// kind entry, or a chain that loops, stops the load with std::invalid_argument naming the
// monster; a monster listed twice raises DuplicateKey ("DUPE KEY:" + id).
SkillTable innateSkills(std::span<const InnateRow> rows, const SkillTable& kindEntries);

}  // namespace vostrel::battle::skills::monster

namespace vostrel::battle::skills {

// The shipped monster innate abilities over the basic family's kind entries.
SkillTable monsterInnateSkills(const SkillTable& kindEntries);

}  // namespace vostrel::battle::skills
