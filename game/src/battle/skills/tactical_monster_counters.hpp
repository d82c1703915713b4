#pragma once
// What the monster counters share. A counter runs in the attacker's pipeline: the acting unit
// is the attacker and the primary target is the defender, the monster that owns the counter.
#include <memory>
#include <string_view>

#include "battle/skills/attack_hero.hpp"
#include "battle/units/character.hpp"

namespace vostrel::battle::skills::counter {

// One firing, kept for the steps that come after the call.
struct CounterRun {
  UnitPresenter* presenter;
  Character* attacker;
  Character* defender;
  ActionResults* results;

  // The damage attack resolution set for the attack, or the defender's counter damage after
  // a "counter" result; 0 without an attack entry.
  double attackDamage() const;
  // A share of the attack's damage, rounded up.
  double shareOfAttack(double share) const;
};
using Run = std::shared_ptr<CounterRun>;
using CounterApply = void (*)(const Run& run, Completion done);

// A forced swap or swing of the attacker by the defender, carried out by the attacker's
// damage step. When it cannot be made, "Immovable" is floated over the attacker a second
// later, unless the attacker is gone by then.
void forcedMoveOfAttacker(const Run& run, bool swing);

// The entries of the three throwing counters.
void scramble(const Run& run, Completion done);
void spin(const Run& run, Completion done);
void trip(const Run& run, Completion done);

}  // namespace vostrel::battle::skills::counter
