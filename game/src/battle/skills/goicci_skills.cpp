// GOICCI, a psychic: Mental Block (slow), Psychic Drill (defence break), Stupor Wave (sleep).
#include "battle/skills/hero_skill_kit.hpp"
#include "battle/skills/hero_spread.hpp"
#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {
namespace {

namespace T = C::EFFECTS::TARGET;
namespace F = C::EFFECTS::FILTER;
namespace R = C::EFFECTS::REACH;
constexpr double kPercent = 100.0;

std::string psychic() { return damageColor(C::DAMAGE::KINDS::PSYCHIC); }

// The banner has no completion, so the rest runs at once and a plain local Run is enough. The
// banner shows even when there is nobody left to slow.
void mentalBlock(UnitPresenter& presenter, SkillCall& call, Completion done) {
  const Run run(call);
  banner(presenter, *run.source, "MENTAL\nBLOCK", psychic());
  if (!run.target || run.target->isKO()) return done();
  presenter.playSound("playPsychic1", {});
  // Removing first lets the new factor replace a Slow the target already has.
  run.target->remove(Status::Slow);
  // V 30 gives a speed factor of (100 - 30) / 100 = 0.7; V 100 would give 0. The new status
  // carries `done`.
  run.target->make(Status::Slow,
                   {{"speedFactor", (kPercent - run.value) / kPercent}, {"duration", 1}},
                   afterStatus(std::move(done)));
}

// The defence delta is applied at once, while PsychicWeak waits for the message and then completes
// the skill.
void psychicDrill(UnitPresenter& presenter, SkillCall& call, Completion done) {
  const Run run(call);
  banner(presenter, *run.source, "PSYCHIC\nDRILL", psychic());
  if (!run.target || run.target->isKO()) return done();
  // Copied out of the local Run, which is gone by the time the message's completion needs the
  // target.
  Character* target = run.target;
  presenter.playSound("playPsychic2", {});
  EffectCue drill;
  drill.effect = 48;
  drill.color = psychic();
  drill.scaleX = drill.scaleY = 0.75;
  drill.anchorY = 0.7;
  drill.speed = -1;
  presenter.displayEffect(target->getId(), drill, {});
  // V 30 gives a factor of 0.7 and the text -30%. The text uses the whole part of V only: 12.5
  // gives a factor of 0.875 but shows -12%.
  target->makeDelta({{"name", "Psychic Drill"},
                     {"duration", 1},
                     {"defenseFactor", (kPercent - run.value) / kPercent}});
  presenter.displayMessage(target->getId(), {formatWhole("DEFENSE\n-%d%%", run.v()), "red"},
                           [target, done] {
                             // Stupor Wave looks for this status and puts its holder to sleep
                             // whatever its hit points.
                             target->make(Status::PsychicWeak, {{"duration", 1}},
                                          afterStatus(done));
                           });
}

// Hands the target and the list to applyToAll with a step for one unit; `done` belongs to the
// whole round, `unitDone` to a single unit.
void stuporWave(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Run run(call);
  banner(presenter, *run.source, "STUPOR\nWAVE", psychic());
  presenter.playSound("playPsychic3", {});
  // A copy for the step, so that it does not refer to the local Run.
  const double value = run.value;
  applyToAll(run.target, run.list,
             [&presenter, value](Character& unit, Completion unitDone) {
               // One cue serves two waves: a smaller one, then the same at full size and its own
               // speed. Neither is waited for.
               SkillEffectCue wave;
               wave.sheet = "47";
               wave.color = psychic();
               wave.offsetY = -50;
               wave.scaleX = wave.scaleY = 0.75;
               presenter.playSkillEffect(unit.getId(), wave, {});
               wave.scaleX = wave.scaleY = 1;
               wave.speed = 0.8;
               presenter.playSkillEffect(unit.getId(), wave, {});
               // Whole hit points against the share, so exactly V percent counts as at most V.
               const bool drowsy =
                   unit.getHp() * kPercent <= value * unit.getHpMax().number();
               // With V 30 and 100 hit points at most, a unit at 30 compares 3000 with 3000 and
               // sleeps, while one at 31 is only dizzy.
               const Status status =
                   unit.is(Status::PsychicWeak) || drowsy ? Status::Sleep : Status::Dizzy;
               // The status carries the unit's completion, so a unit reports once, after its
               // status is dealt with.
               unit.make(status, afterStatus(std::move(unitDone)));
             },
             std::move(done));
}

}  // namespace

// The first two skills act on a single target; the wave is registered as a splash and works on the
// call's list too.
void addGoicciSkills(SkillTable& table, const AttackSkillServices& services) {
  const int hero = C::CHARACTERS::HEROES::GOICCI;
  registerSkill(table, services, skill_ids::heroAttack(hero, 0),
                heroSpec(T::TARGET, F::ENEMY, R::ANY), mentalBlock);
  registerSkill(table, services, skill_ids::heroAttack(hero, 1),
                heroSpec(T::TARGET, F::ENEMY, R::ANY), psychicDrill);
  registerSkill(table, services, skill_ids::heroAttack(hero, 2),
                heroSpec(T::SPLASH, F::ENEMY, R::ANY), stuporWave);
}

}  // namespace vostrel::battle::skills
