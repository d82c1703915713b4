// NIKITA, electricity: Magnetize (movement loss) and Power Vamp (a speed drain).
#include "battle/skills/hero_skill_kit.hpp"
#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {
namespace {

namespace T = C::EFFECTS::TARGET;
namespace F = C::EFFECTS::FILTER;
namespace R = C::EFFECTS::REACH;
constexpr double kPercent = 100.0;
constexpr int kBoltMs = 200, kSecondBoltMs = 100;

std::string electric() { return damageColor(C::DAMAGE::KINDS::ELECTRIC); }

SkillEffectCue spark(double scaleX, double scaleY, double anchorY, double speed) {
  SkillEffectCue cue;
  cue.sheet = "31";
  cue.color = electric();
  cue.scaleX = scaleX;
  cue.scaleY = scaleY;
  cue.anchorY = anchorY;
  cue.speed = speed;
  return cue;
}

void magnetize(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  // The loss is the rank itself, held to the ranks there are.
  const int rank = clampedRank(call.effect);
  banner(presenter, *run->source, "MAGNETIZE", electric());
  Character* target = run->target;
  if (!target || target->isKO()) return done();
  presenter.playSound("playThunder1", {});
  SkillEffectCue pull;
  pull.sheet = "27";
  pull.color = electric();
  pull.scaleX = pull.scaleY = 0.75;
  pull.anchorY = 0.85;
  presenter.playSkillEffect(target->getId(), pull, {});
  presenter.playSkillEffect(target->getId(), spark(0.5, 0.5, 1, 1), [&presenter, target, rank,
                                                                     done] {
    presenter.displayMessage(target->getId(), {"MOVE\n-" + std::to_string(rank), "red"},
                             [target, rank, done] {
                               target->makeDelta(
                                   {{"name", "Magnetized"}, {"movement", -rank}, {"duration", 1}});
                               target->make(Status::ElectricWeak, {{"duration", 1}},
                                            afterStatus(done));
                             });
  });
}

void powerVamp(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  banner(presenter, *run->source, "POWER\nVAMP", electric(), [&presenter, run, done] {
    Character* target = run->target;
    Character* source = run->source;
    if (!target) return done();
    presenter.playSound("playElectric1", {});
    presenter.playSkillEffect(target->getId(), spark(0.5, 0.5, 1, 1), {});
    presenter.displayProjectile(target->getId(), source->getId(),
                                {"elecBall", "white", 180, kBoltMs}, {});
    presenter.displayProjectile(target->getId(), source->getId(), {"", "yellow", 360, kBoltMs},
                                {});
    presenter.pause(kSecondBoltMs, [&presenter, run, target, source, done] {
      presenter.displayProjectile(target->getId(), source->getId(),
                                  {"elecBall", "white", -180, kBoltMs}, {});
      presenter.displayProjectile(target->getId(), source->getId(),
                                  {"", "yellow", 360, kBoltMs}, {});
      presenter.playSkillEffect(source->getId(), spark(-0.35, 0.7, 1, 0.75), {});
      presenter.playSkillEffect(
          source->getId(), spark(0.35, 0.7, 1, 1), [&presenter, run, target, source, done] {
            const double v = run->value;
            const std::string share = std::to_string(run->v()) + "%";
            presenter.displayMessage(target->getId(), {"SPEED\n-" + share, "red"}, [target, v] {
              target->makeDelta({{"speedFactor", 1 - v / kPercent}, {"duration", 1}});
            });
            presenter.displayMessage(source->getId(), {"SPEED\n+" + share, "green"},
                                     [source, v, done] {
                                       source->makeDelta(
                                           {{"speedFactor", 1 + v / kPercent}, {"duration", 2}});
                                       done();
                                     });
          });
    });
  });
}

}  // namespace

void addNikitaSkills(SkillTable& table, const AttackSkillServices& services) {
  const int hero = C::CHARACTERS::HEROES::NIKITA;
  registerSkill(table, services, skill_ids::heroAttack(hero, 0),
                heroSpec(T::TARGET, F::ENEMY, R::ANY), magnetize);
  registerSkill(table, services, skill_ids::heroAttack(hero, 2),
                heroSpec(T::TARGET, F::ENEMY, R::ANY), powerVamp);
}

}  // namespace vostrel::battle::skills
