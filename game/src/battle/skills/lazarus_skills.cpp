// LAZARUS, a priest: Kneel Down (a pull that unbalances), White Flame (a holy fire) and
// Communion (a share of the blow heals him).
#include <cmath>

#include "battle/skills/hero_skill_kit.hpp"
#include "battle/units/skill_ids.hpp"
#include "core/colors.hpp"

namespace vostrel::battle::skills {
namespace {

namespace T = C::EFFECTS::TARGET;
namespace F = C::EFFECTS::FILTER;
namespace R = C::EFFECTS::REACH;
constexpr double kPercent = 100.0;
constexpr int kFlameWaves = 2;
constexpr int kLightMs = 200, kSecondLightMs = 100;

// The slowdown applies to every target; the pull is only added when forcedInteraction returns one.
// An entry goes into the results either way, carrying the shake position even if the target stays
// where it is.
void kneelDown(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  presenter.playSound("playBell1", {});
  banner(presenter, *run->source, "KNEEL\nDOWN", "green", [&presenter, run, done] {
    Character* target = run->target;
    if (!target) return done();
    // Only a target outside his zone but within his reach comes to the cell beside him.
    std::optional<Interactions> pull =
        forcedInteraction(*run->source, Interaction::Pull, *target, run->source->getCell());
    DamageEntry entry;
    entry.target = target;
    entry.shakePosition = target->getCell();
    if (pull) entry.interaction = pull;
    run->results->damageList.push_back(std::move(entry));
    // A value of 30 gives (100 - 30) / 100 = 0.7, shown below as a speed loss of 30%.
    target->makeDelta({{"name", "Unbalance"},
                       {"duration", 1},
                       {"speedFactor", (kPercent - run->value) / kPercent}});
    // Only this flag is needed once the speed message has gone: a pulled target completes the
    // skill there, and any other gets a second message first, with done following it.
    const bool pulled = pull.has_value();
    presenter.displayMessage(target->getId(), {formatWhole("SPEED\n-%d%%", run->v()), "red"},
                             [&presenter, target, pulled, done] {
                               if (pulled) return done();
                               presenter.displayMessage(target->getId(), {"Immovable", "red"},
                                                        done);
                             });
  });
}

// The same value serves as the damage of the fire on the cell and of the burn on the target.
// Nothing happens beyond the banner when there is no target.
void whiteFlame(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  banner(presenter, *run->source, "WHITE\nFLAME", "green", [&presenter, run, done] {
    Character* target = run->target;
    if (!target) return done();
    presenter.playSound("playHolyFlame", {});
    const double value = run->value;
    // Kept as one completion because two paths end in it: directly when the target has no cell, or
    // after the fire has been laid. It is the only route to done from here, so every path has to
    // reach it once.
    const Completion burn = [target, value, done] {
      // Sunstruck is made without a completion; the skill's end hangs on Burn alone.
      target->make(Status::Sunstruck);
      target->make(Status::Burn, {{"damage", value}, {"color", "white"}}, afterStatus(done));
    };
    const std::optional<Cell> cell = target->getCell();
    if (!cell) return burn();  // off the board: no cell to set alight, the burn still comes
    BoardEffectSpec fire;
    fire.effectsKind = C::BOARD_EFFECTS::KINDS::FIRE;
    fire.damage = value;
    // The fire gets its own fixed number of waves, independent of the skill's value.
    fire.waves = kFlameWaves;
    fire.color = colors::white;
    fire.i = cell->x;
    fire.j = cell->y;
    run->source->addBoardToken(fire, cell->x, cell->y, burn);
  });
}

// The target only supplies the blow and the start of the lights; the entry itself is aimed at
// Lazarus. It still needs a target, and without one he is not healed.
void communion(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  presenter.playSound("playOrgan", {});
  banner(presenter, *run->source, "COMMUNION", "green", [&presenter, run, done] {
    Character* target = run->target;
    if (!target) return done();
    DamageEntry heal;
    heal.target = run->source;
    heal.kind = std::string(C::DAMAGE::KINDS::SERIOUS);  // serious wounds heal too
    // Rounded up, so a fraction is not lost: an attack damage of 45 with a value of 30 gives 13.5
    // and heals 14. The product is taken before the division by 100.
    heal.heal = std::ceil(run->attackDamage() * run->value / kPercent);
    // The heal goes in before the lights start, so it is already in the results when done is
    // called.
    run->results->damageList.push_back(std::move(heal));
    const int from = target->getId(), to = run->source->getId();
    const ProjectileCue light{"", "green", 0, kLightMs};
    presenter.displayProjectile(from, to, light, {});
    // The second light leaves 100 ms after the first along the same path. The ids and the cue are
    // copied, so this callback does not need the Run.
    presenter.pause(kSecondLightMs, [&presenter, from, to, light, done] {
      presenter.displayProjectile(from, to, light, {});
      done();  // before the lights arrive
    });
  });
}

}  // namespace

// Each attack takes its number, 0 to 2, from the order used here, and all three accept any target
// that is not an ally.
void addLazarusSkills(SkillTable& table, const AttackSkillServices& services) {
  const int hero = C::CHARACTERS::HEROES::LAZARUS;
  registerSkill(table, services, skill_ids::heroAttack(hero, 0),
                heroSpec(T::TARGET, F::NOT_ALLY, R::ANY), kneelDown);
  registerSkill(table, services, skill_ids::heroAttack(hero, 1),
                heroSpec(T::TARGET, F::NOT_ALLY, R::ANY), whiteFlame);
  registerSkill(table, services, skill_ids::heroAttack(hero, 2),
                heroSpec(T::TARGET, F::NOT_ALLY, R::ANY), communion);
}

}  // namespace vostrel::battle::skills
