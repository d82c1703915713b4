#pragma once
// The damage formula: what an entry with `damage` hits its target for, before the target
// takes the hit (which applies the kind's factor a second time).
#include <string_view>

#include "battle/units/damage_entry.hpp"

namespace vostrel::battle {

class Character;

struct FormulaHit {
  double total = 0;   // whole hit points, at least 1
  double lethal = 0;  // share of the hit that becomes serious wounds, 0..1
};

// Absent fields of the entry take the attacker's defaults.
FormulaHit damageFormula(const DamageEntry& entry, const Character& attacker, Character& target,
                         std::string_view kind);
// The entry's lethal share (its own, else the attacker's), 0..1.
double lethalShare(const DamageEntry& entry, const Character& attacker);

}  // namespace vostrel::battle
