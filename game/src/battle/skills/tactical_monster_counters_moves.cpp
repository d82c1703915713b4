// The counters that throw the attacker around: a forced swap or swing planned now and carried
// out in list order by the attacker's damage step, after the counter's message.
#include <cmath>

#include "battle/skills/monster_skill_kit.hpp"
#include "battle/skills/spread_common.hpp"
#include "battle/skills/tactical_monster_counters.hpp"

namespace vostrel::battle::skills::counter {

namespace {

constexpr int kImmovableDelayMs = 1000;
constexpr int kProneTurns = 2;
// Rounded up like the other shares: spin answers an attack of 15 with 8.
constexpr double kSpinShare = 0.5;
constexpr std::string_view kShout = "yellow";

}  // namespace

// Both a missing attack entry and an entry whose damage is unset count as 0. A damaging counter
// then still appends its entry, with a damage of 0.
double CounterRun::attackDamage() const {
  const DamageEntry* attack = results->original();
  return attack ? attack->damage.value_or(0) : 0.0;
}

// Rounding up means that a positive share of a positive attack is at least 1: half of 1 is
// ceil(0.5) = 1.
double CounterRun::shareOfAttack(double share) const { return std::ceil(share * attackDamage()); }

void forcedMoveOfAttacker(const Run& run, bool swing) {
  Character& attacker = *run->attacker;
  std::optional<Interactions> moves = forcedInteraction(
      *run->defender, swing ? Interaction::Swing : Interaction::Swap, attacker, std::nullopt);
  if (!moves) {
    // The callback fires a second later, so it takes the id and a lifetime watch instead of the
    // attacker's reference, which could dangle by then. Nothing waits for this pause: the function
    // carries on and the counter calls `done` at once.
    UnitPresenter* presenter = run->presenter;
    const int attackerId = attacker.getId();
    presenter->pause(kImmovableDelayMs,
                     [presenter, attackerId, alive = attacker.lifetime().watch()] {
                       if (alive.alive()) {
                         presenter->displayMessage(attackerId, {"Immovable", "red"}, {});
                       }
                     });
  }
  DamageEntry entry;  // an entry without moves moves nobody
  entry.target = &attacker;
  entry.interaction = std::move(moves);
  // The move is only queued here. Its place in the list decides when it happens, so callers append
  // whatever must come before it first.
  run->results->damageList.push_back(std::move(entry));
}

void scramble(const Run& run, Completion done) {
  monster::appendMessage(*run->results, *run->defender, "Scramble!", kShout);
  forcedMoveOfAttacker(run, false);
  done();
}

// The list order is message, damage, swing, so the attacker is hurt before it is thrown.
void spin(const Run& run, Completion done) {
  monster::appendMessage(*run->results, *run->defender, "Spin!", kShout);
  monster::appendDamage(*run->results, *run->attacker, run->shareOfAttack(kSpinShare));
  forcedMoveOfAttacker(run, true);
  done();
}

void trip(const Run& run, Completion done) {
  monster::appendMessage(*run->results, *run->defender, "Trip!", kShout);
  forcedMoveOfAttacker(run, true);
  // Prone gets an entry of its own after the swing, so the attacker is moved first and then laid
  // down. It is queued whether or not the swing could be planned, because forcedMoveOfAttacker
  // reports nothing back. Trip adds no damage of its own.
  DamageEntry prone;
  prone.target = run->attacker;
  PostEffect lying;
  lying.status = Status::Prone;
  lying.options = {{"duration", kProneTurns}};
  prone.postEffect = std::move(lying);
  run->results->damageList.push_back(std::move(prone));
  done();
}

}  // namespace vostrel::battle::skills::counter
