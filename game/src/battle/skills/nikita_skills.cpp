// NIKITA, electricity: Magnetize (movement loss), AC/DC (a lightning chain) and Power Vamp
// (a speed drain).
#include <algorithm>
#include <cmath>

#include "battle/skills/hero_skill_kit.hpp"
#include "battle/skills/hero_spread.hpp"
#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {
namespace {

namespace T = C::EFFECTS::TARGET;
namespace F = C::EFFECTS::FILTER;
namespace R = C::EFFECTS::REACH;
constexpr double kPercent = 100.0;
constexpr int kBoltMs = 200, kSecondBoltMs = 100;
constexpr int kLinkMs = 300, kChainDoneMs = 400;
constexpr double kChainShare = 0.33;  // lethal and piercing, as percentages

std::string electric() { return damageColor(C::DAMAGE::KINDS::ELECTRIC); }

// Shared look of the electric flashes: only scale, anchor and speed vary. Callers pass a negative
// scaleX to turn the flash the other way.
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
  // The callbacks below copy the target pointer and the rank, not run, so the Run is not needed
  // once this function returns.
  auto run = std::make_shared<Run>(call);
  // The loss is the rank itself, held to the ranks there are.
  const int rank = clampedRank(call.effect);
  // No continuation is given, so the effects below start without waiting for the banner, unlike in
  // the other two skills.
  banner(presenter, *run->source, "MAGNETIZE", electric());
  Character* target = run->target;
  // With no target, or one already KO, the skill still has to call done, or the action would never
  // be reported as finished.
  if (!target || target->isKO()) return done();
  presenter.playSound("playThunder1", {});
  SkillEffectCue pull;
  pull.sheet = "27";
  pull.color = electric();
  pull.scaleX = pull.scaleY = 0.75;
  pull.anchorY = 0.85;
  presenter.playSkillEffect(target->getId(), pull, {});
  // Completion runs through this second effect only: spark, then message, then the movement delta
  // and the status, whose callback leads to done. The first effect has an empty callback.
  presenter.playSkillEffect(target->getId(), spark(0.5, 0.5, 1, 1), [&presenter, target, rank,
                                                                     done] {
    presenter.displayMessage(target->getId(), {"MOVE\n-" + std::to_string(rank), "red"},
                             [target, rank, done] {
                               // The rank is negated into a movement change: rank 3 shows "MOVE
                               // -3" and stores movement -3 for duration 1.
                               target->makeDelta(
                                   {{"name", "Magnetized"}, {"movement", -rank}, {"duration", 1}});
                               target->make(Status::ElectricWeak, {{"duration", 1}},
                                            afterStatus(done));
                             });
  });
}

void powerVamp(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  // The rest runs in callbacks after the banner. Each that needs the Run captures the shared
  // pointer by value, which keeps it alive after powerVamp has returned.
  banner(presenter, *run->source, "POWER\nVAMP", electric(), [&presenter, run, done] {
    Character* target = run->target;
    Character* source = run->source;
    if (!target) return done();
    presenter.playSound("playElectric1", {});
    presenter.playSkillEffect(target->getId(), spark(0.5, 0.5, 1, 1), {});
    // The projectiles fly from the target to the source, the way the speed is drained.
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
            // The double feeds the factors and run->v() the text. A value of 30 gives the target a
            // speedFactor of 1 - 30 / 100 = 0.7 and the source 1.3.
            const double v = run->value;
            const std::string share = std::to_string(run->v()) + "%";
            presenter.displayMessage(target->getId(), {"SPEED\n-" + share, "red"}, [target, v] {
              target->makeDelta({{"speedFactor", 1 - v / kPercent}, {"duration", 1}});
            });
            // Both messages are started together, but only this one calls done, so it runs once.
            // Adding it to the target's callback as well would finish the skill twice.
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

// One link of the bolt, from the previous unit to this one.
void bolt(UnitPresenter& presenter, int from, int to, double flip) {
  // Ids and flip are captured by value at each step, so the nested pauses hold no unit pointers.
  // Projectile pairs start at 0, 100 and 200 ms. There is no completion callback: the caller has
  // to time the end of the chain itself.
  presenter.displayProjectile(from, to, {"elecBall", "white", 180, kBoltMs}, {});
  presenter.displayProjectile(from, to, {"", "yellow", 360, kBoltMs}, {});
  presenter.pause(kSecondBoltMs, [&presenter, from, to, flip] {
    presenter.displayProjectile(from, to, {"", "white", 360, kBoltMs}, {});
    presenter.displayProjectile(from, to, {"elecBall", "yellowDark", -180, kBoltMs}, {});
    presenter.playSkillEffect(to, spark(0.3 * flip, 0.5, 0.75, 0.75), {});
    presenter.pause(kSecondBoltMs, [&presenter, from, to] {
      presenter.displayProjectile(from, to, {"", "white", 360, kBoltMs}, {});
      presenter.displayProjectile(from, to, {"elecBall", "yellow", 180, kBoltMs}, {});
      presenter.playSound("playElectric2", {});
    });
  });
}

void acdc(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  const int rank = clampedRank(call.effect);
  std::vector<double> ratios;
  for (int n = 1; n <= kMaxRank + 1; ++n) {
    // Link n reads position kMaxRank - rank + n, so a higher rank starts earlier in the table. As
    // the links are capped at rank + 1, the last one used sits at kMaxRank + 1: at rank 2, three
    // links read kMaxRank - 1, kMaxRank and kMaxRank + 1. The loop collects kMaxRank + 1 ratios
    // whatever the rank, and links beyond the cap are not used.
    ratios.push_back(ratioAt(call.effect, "damageRatioTable", kMaxRank + 1 - rank + n - 1));
  }
  banner(presenter, *run->source, "AC/DC", electric(), [&presenter, run, rank, ratios, done] {
    presenter.playSound("playThunder1", {});
    presenter.playSkillEffect(run->source->getId(), spark(-0.25, 0.6, 0.75, 0.75), {});
    presenter.playSkillEffect(
        run->source->getId(), spark(0.35, 0.6, 0.75, 1), [&presenter, run, rank, ratios, done] {
          if (!run->target) return done();
          // The target is put in first, so it takes the first ratio and the first bolt.
          std::vector<Character*> chain{run->target};
          hero::searchZocCharacter(*run->target, chain);
          // The table has six entries, read up to 6 + L - 1 - rank.
          const auto links =
              static_cast<std::size_t>(std::clamp(std::min(run->v() + 1, rank + 1), 1, 6));
          // The inner min makes this resize only shrink; growing would append null pointers that
          // the loops below dereference. With v 3 and rank 2, links is min(4, 3) = 3, so five
          // units found are cut to three. The lower bound of 1 keeps the target.
          chain.resize(std::min(chain.size(), links));
          std::vector<int> staged;
          // Ids are gathered after the cut, so units dropped from the chain are not put on stage.
          for (const Character* u : chain) staged.push_back(u->getId());
          presenter.putOnStage(run->source->getId(), staged, {});
          int from = run->source->getId();
          double flip = 1;
          for (std::size_t n = 0; n < chain.size(); ++n) {
            // The entries are recorded right here in chain order, while the bolts are only
            // scheduled. The results therefore do not depend on the animation.
            DamageEntry entry = extraEntry(*run->results, *chain[n]);
            entry.lethal = kChainShare;
            entry.piercing = kChainShare;
            entry.kind = std::string(C::DAMAGE::KINDS::ELECTRIC);
            // Rounded up: an attack damage of 25 at ratio 0.5 gives 12.5, stored as 13.
            entry.damage = std::ceil(run->attackDamage() * ratios[n]);
            run->results->damageList.push_back(std::move(entry));
            const int to = chain[n]->getId();
            // Delays are counted from now, not from the previous link: 300, 600 and 900 ms for
            // three links. The lambda must copy from, to and flip, because the loop changes them
            // straight after.
            presenter.pause(static_cast<int>(n + 1) * kLinkMs,
                            [&presenter, from, to, flip] { bolt(presenter, from, to, flip); });
            from = to;
            flip = -flip;
          }
          // Three links wait (3 + 1) * 400 = 1600 ms. The last bolt starts at 900 ms and launches
          // its final pair 200 ms later, so done comes after it.
          presenter.pause(static_cast<int>(chain.size() + 1) * kChainDoneMs, done);
        });
  });
}

}  // namespace

// The index given to heroAttack ties each handler to its attack slot, so reordering the numbers
// would swap the skills.
void addNikitaSkills(SkillTable& table, const AttackSkillServices& services) {
  const int hero = C::CHARACTERS::HEROES::NIKITA;
  registerSkill(table, services, skill_ids::heroAttack(hero, 0),
                heroSpec(T::TARGET, F::ENEMY, R::ANY), magnetize);
  platform::Json chainSpec = heroSpec(T::TARGET, F::NOT_ALLY, R::ANY);
  // The table has to be in the spec before it is moved into registerSkill, as acdc reads it back
  // from call.effect. While the six values are equal, rank changes the number of links but not the
  // share each takes.
  chainSpec["damageRatioTable"] = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
  registerSkill(table, services, skill_ids::heroAttack(hero, 1), std::move(chainSpec), acdc);
  registerSkill(table, services, skill_ids::heroAttack(hero, 2),
                heroSpec(T::TARGET, F::ENEMY, R::ANY), powerVamp);
}

}  // namespace vostrel::battle::skills
