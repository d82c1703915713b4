// FUMA, a ninja: Sneak Attack (a blow that fells a flat-footed foe).
#include <cmath>

#include "battle/skills/hero_skill_kit.hpp"
#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {
namespace {

namespace T = C::EFFECTS::TARGET;
namespace F = C::EFFECTS::FILTER;
namespace R = C::EFFECTS::REACH;
constexpr double kPercent = 100.0;

void sneakAttack(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  presenter.playSound("playAssassin", {});
  banner(presenter, *run->source, "SNEAK\nATTACK", "purple", [&presenter, run, done] {
    Character* target = run->target;
    if (!target) return done();
    DamageEntry entry = extraEntry(*run->results, *target);
    entry.damage = std::ceil(run->attackDamage() * run->value / kPercent);
    run->results->damageList.push_back(std::move(entry));
    if (target->isKO()) return done();
    if (!target->isFlatFooted(*run->source)) return done();
    presenter.displayMessage(target->getId(), {"SURPRISED!", "purple"}, [target, done] {
      target->make(Status::Prone, afterStatus(done));
    });
  });
}

}  // namespace

void addFumaSkills(SkillTable& table, const AttackSkillServices& services) {
  const int hero = C::CHARACTERS::HEROES::FUMA;
  registerSkill(table, services, skill_ids::heroAttack(hero, 0),
                heroSpec(T::TARGET, F::ENEMY, R::ANY), sneakAttack);
}

}  // namespace vostrel::battle::skills
