// The body slam that knocks its target back, and the nets that reel their catch in and hold
// it while the thrower stays close.
#include "battle/skills/monster_kit_shake.hpp"
#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {
namespace {

constexpr double kNetShare = 0.5;  // exactly half: no whole-number step
constexpr int kNetHoldTurns = 1;

// Any damage comes from the rush's collision; an immovable target takes none.
void bodySlam(const Run& run, Completion done) {
  cancelHit(*run->results);
  std::optional<Interactions> rush = forcedMove(*run, Interaction::Rush, *run->target);
  appendShake(*run->results, *run->target, std::move(rush));
  sound(*run, "playTaiko1");
  say(*run, *run->source, run->shows(), "yellow", std::move(done));
}

// Bug Net and Barbed Net: whatever held the target before, the net's short hold replaces it.
void net(const Run& run, Completion done) {
  dropHold(*run->target);
  cancelHit(*run->results);
  say(*run, *run->source, run->shows(), "green", [run, done] {
    Character& target = *run->target;
    std::optional<Interactions> pull = forcedMove(*run, Interaction::Pull, target);
    appendShake(*run->results, target, std::move(pull));
    appendDamage(*run->results, target, kNetShare * run->hitDamage());
    makeStatus(target, Status::Hold,
               {{"duration", kNetHoldTurns}, {"sourceId", run->source->getId()}}, done);
  });
}

}  // namespace

void addSlamNetSkills(MonsterRegistrar& registrar) {
  registrar.add(10480, bodySlam);
  registrar.add(10490, net);
  registrar.add(10500, net);
}

}  // namespace vostrel::battle::skills::monster
