// ALICE, a dancer: Shall We Dance (a swap that trips the target) and Blade Ballet (blades
// around her).
#include "battle/skills/hero_skill_kit.hpp"
#include "battle/skills/hero_spread.hpp"
#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {
namespace {

namespace T = C::EFFECTS::TARGET;
namespace F = C::EFFECTS::FILTER;
namespace R = C::EFFECTS::REACH;
constexpr double kPercent = 100.0;

SkillEffectCue dance(const char* sheet, double scaleX, double scaleY, double speed,
                     double anchorX = 0.5) {
  SkillEffectCue cue;
  cue.sheet = sheet;
  cue.color = "white";
  cue.scaleX = scaleX;
  cue.scaleY = scaleY;
  cue.speed = speed;
  cue.anchorX = anchorX;
  cue.offsetY = -50;
  return cue;
}

void shallWeDance(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  banner(presenter, *run->source, "SHALL WE\nDANCE", "red", [&presenter, run, done] {
    Character* target = run->target;
    if (!target) return done();
    presenter.playSound("playShallWeDance", {});
    presenter.playSkillEffect(target->getId(), dance("22", -0.75, 0.75, 1), {});
    std::optional<Interactions> swap;
    if (run->source->canSwap(*target, true)) swap = run->source->doSwap(*target);
    DamageEntry entry;
    entry.target = target;
    if (swap) entry.interaction = swap;
    run->results->damageList.push_back(std::move(entry));
    target->makeDelta(
        {{"name", "Trip"}, {"duration", 1}, {"defenseFactor", (kPercent - run->value) / kPercent}});
    const bool swapped = swap.has_value();
    presenter.displayMessage(target->getId(), {formatWhole("DEFENSE\n-%d%%", run->v()), "red"},
                             [&presenter, target, swapped, done] {
                               if (swapped) return done();
                               presenter.displayMessage(target->getId(), {"Immovable", "red"},
                                                        done);
                             });
  });
}

void bladeBallet(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  presenter.playSound("playBladeBallet", {});
  banner(presenter, *run->source, "BLADE\nBALLET", "green", [&presenter, run, done] {
    presenter.playSound("playBladeBallet", {});
    const int alice = run->source->getId();
    presenter.playSkillEffect(alice, dance("14", -0.75, 0.75, 1.5), {});
    presenter.playSkillEffect(alice, dance("14", 0.75, 0.75, 1.5), {});
    presenter.playSkillEffect(alice, dance("51", -0.3, 0.5, 0.5, 0), {});
    presenter.playSkillEffect(alice, dance("51", 0.3, 0.75, 0.5, 0), {});
    hero::manyDamage(run->target, run->list, run->value, *run->results, {true, std::nullopt});
    done();
  });
}

}  // namespace

void addAliceSkills(SkillTable& table, const AttackSkillServices& services) {
  const int hero = C::CHARACTERS::HEROES::ALICE;
  registerSkill(table, services, skill_ids::heroAttack(hero, 0),
                heroSpec(T::TARGET, F::NOT_ALLY, R::MELEE), shallWeDance);
  registerSkill(table, services, skill_ids::heroAttack(hero, 1),
                heroSpec(T::ZOC, F::NOT_ALLY, R::MELEE), bladeBallet);
}

}  // namespace vostrel::battle::skills
