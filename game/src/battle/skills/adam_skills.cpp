// ADAM, a gunman: Sharp Shooter (piercing shot), Amnesia Flash, Bullet Storm (splash fire).
#include "battle/skills/hero_skill_kit.hpp"
#include "battle/skills/hero_spread.hpp"
#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {
namespace {

namespace T = C::EFFECTS::TARGET;
namespace F = C::EFFECTS::FILTER;
namespace R = C::EFFECTS::REACH;
constexpr int kShotLoops = 4, kStormLoops = 3;
constexpr int kIconTurnMs = 2000;
// The message in sharpShooter spells this number out, so change both together.
constexpr int kWoundedMovement = -2;

// Gives the source its piercing before the shot, then chains the shot and the wound through
// callbacks, so each stage waits for the one before. Each way out calls done once.
void sharpShooter(UnitPresenter& presenter, SkillCall& call, Completion done) {
  const Run run(call);
  // This Run ends with the function, while the callbacks run on after it, so they capture the
  // pointers and the value instead.
  Character* source = run.source;
  Character* target = run.target;
  const double value = run.value;
  banner(presenter, *source, "SHARP\nSHOOTER", "yellow", [&presenter, source, target, value, done] {
    source->makeDelta({{"name", "Sharp Shooter"}, {"duration", 1}, {"piercing", value}});
    // The text drops any fraction that the delta keeps: 2.5 shows as +2.
    presenter.displayMessage(
        source->getId(), {formatWhole("PIERCE\n+%d", static_cast<int>(value)), "yellow"},
        [&presenter, source, target, done] {
          if (!target || target->isKO()) return done();  // the piercing stays
          // The handle is carried into the effect's callback, which takes the icon down before
          // either way out.
          const int icon = presenter.showTurningIcon(target->getId(), "target", "yellowDark",
                                                     kIconTurnMs);
          presenter.playSound("playMachinegun", {});
          presenter.playSkillEffect(
              source->getId(), muzzle(*source, kShotLoops), [&presenter, target, icon, done] {
                presenter.dismissIcon(icon, {});
                // The filter lets in whatever is not an ally, objects included, and those get no
                // movement penalty.
                if (target->isObject()) return done();
                target->makeDelta(
                    {{"name", "Wounded"}, {"duration", 1}, {"movement", kWoundedMovement}});
                presenter.displayMessage(target->getId(), {"MOVE\n-2", "red"}, done);
              });
        });
  });
}

void amnesiaFlash(UnitPresenter& presenter, SkillCall& call, Completion done) {
  // Shared, so that the target, list and value are still there when the banner's callback runs.
  auto run = std::make_shared<Run>(call);
  const std::string psychic = damageColor(C::DAMAGE::KINDS::PSYCHIC);
  banner(presenter, *run->source, "AMNESIA\nFLASH", psychic, [&presenter, run, psychic, done] {
    presenter.playSound("playBlaster1", {});
    // Both flashes start at once; the coloured one outlasts the white by 200 ms.
    presenter.screenFlash({100, "white", 0, ""}, {});
    presenter.screenFlash({300, psychic, 0, ""}, {});
    // The status step takes over done, so the skill ends when that step reports back.
    hero::manyMakeStatus(Status::Amnesia, run->target, run->list, run->value, {{"duration", 1}},
                         done);
  });
}

void bulletStorm(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  // No callback here, unlike the other two skills: banner, sound and gunfire start together, and
  // only the damage waits for the gunfire.
  banner(presenter, *run->source, "BULLET\nSTORM", "yellow");
  presenter.playSound("playMachinegun2", {});
  presenter.playSkillEffect(run->source->getId(), muzzle(*run->source, kStormLoops),
                            [&presenter, run, done] {
                              constexpr int kFlashMs = 100, kStepMs = 50;
                              const char* colors[] = {"white", "red", "white", "red"};
                              int delay = 0;
                              // Starts at 0, 50, 100 and 150 ms. Each flash lasts 100 ms, so it
                              // overlaps the next by half and the last ends at 250 ms.
                              for (const char* color : colors) {
                                presenter.screenFlash({kFlashMs, color, delay, ""}, {});
                                delay += kStepMs;
                              }
                              // Damage goes into the results before done, without waiting for the
                              // flashes to fade.
                              hero::manyDamage(run->target, run->list, run->value,
                                               *run->results);
                              done();
                            });
}

}  // namespace

// The second argument of heroAttack is the skill's slot and ties each function to its id, so
// swapping two slots swaps the skills. Only Amnesia Flash is limited to enemies; the two shooting
// skills take any target that is not an ally.
void addAdamSkills(SkillTable& table, const AttackSkillServices& services) {
  const int hero = C::CHARACTERS::HEROES::ADAM;
  registerSkill(table, services, skill_ids::heroAttack(hero, 0),
                heroSpec(T::TARGET, F::NOT_ALLY, R::ANY), sharpShooter);
  registerSkill(table, services, skill_ids::heroAttack(hero, 1),
                heroSpec(T::SPLASH, F::ENEMY, R::ANY), amnesiaFlash);
  registerSkill(table, services, skill_ids::heroAttack(hero, 2),
                heroSpec(T::SPLASH, F::NOT_ALLY, R::ANY), bulletStorm);
}

}  // namespace vostrel::battle::skills
