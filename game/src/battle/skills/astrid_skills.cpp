// ASTRID, a musician with a blade: Encore (extra hits), Taunting Melody, Sonic Blast (push).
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
// Matches the length of both ratio tables in addAstridSkills; encore counts back from this last
// position, so the three change together.
constexpr int kMaxHits = 5;
constexpr double kPushShare = 0.33;
constexpr int kTauntHate = 10000;
constexpr int kBlastDoneMs = 500;

std::string sonic() { return damageColor(C::DAMAGE::KINDS::SONIC); }

// Queues one extra damage entry per hit. The ratios are read before the banner and copied into its
// callback, which therefore no longer needs `call`.
void encore(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  // The hits read the last H entries of both tables; more than five would read before them.
  const int hits = std::clamp(run->v(), 1, kMaxHits);
  std::vector<std::pair<double, double>> ratios;  // damage, lethal
  // With 3 hits, k runs 3, 4, 5 and picks damage ratios 0.4, 0.35, 0.3 with lethal ratios 0.1,
  // 0.05, 0.
  for (int k = kMaxHits + 1 - hits; k <= kMaxHits; ++k) {
    ratios.emplace_back(ratioAt(call.effect, "damageRatioTable", k),
                        ratioAt(call.effect, "lethalRatioTable", k));
  }
  // The loop starts ahead of the banner, so both ways out of the callback have to stop this
  // channel: the early return without a target and the end of the blade dance.
  const int channel = presenter.playLoop("playBoomerang");
  banner(presenter, *run->source, "ENCORE!", "red", [&presenter, run, hits, ratios, channel, done] {
    if (!run->target) {
      presenter.stopSound(channel);
      return done();
    }
    const double damage = run->attackDamage();
    for (const auto& [damageRatio, lethalRatio] : ratios) {
      DamageEntry entry = extraEntry(*run->results, *run->target);
      // Each hit is rounded up by itself: damage 21 at ratio 0.4 gives 8.4, stored as 9.
      entry.damage = std::ceil(damage * damageRatio);
      entry.lethal = run->source->getLethal() * lethalRatio;
      run->results->damageList.push_back(std::move(entry));
    }
    presenter.playBladeDance(run->target->getId(), hits,
                             [&presenter, channel] { presenter.stopSound(channel); });
    done();  // the blade outlives the skill
  });
}

// Gives Hate that names the caster as its source, with duration 1. Completion passes to
// manyMakeStatus, so nothing here calls `done` directly.
void tauntingMelody(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  presenter.playSound("playHarp2", {});
  banner(presenter, *run->source, "TAUNTING\nMELODY", sonic(), [run, done] {
    hero::manyMakeStatus(Status::Hate, run->target, run->list, run->value,
                         {{"duration", 1}, {"sourceId", run->source->getId()}, {"hate", kTauntHate}},
                         done);
  });
}

// Plays the rings around the caster, then pushes the units in the list for about a third of the
// attack damage.
void sonicBlast(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  banner(presenter, *run->source, "SONIC\nBLAST", sonic(), [&presenter, run, done] {
    presenter.playSound("playHarp1", {});
    struct Ring {
      const char* sheet;
      double scale, speed;
    };
    constexpr Ring kRings[] = {{"47", 0.75, 1}, {"47", 1, 0.8}, {"47", 1.5, 1}, {"7", 0.75, 1}};
    // The four cues start together and carry empty callbacks, so the push does not wait for them.
    for (const Ring& ring : kRings) {
      SkillEffectCue cue;
      cue.sheet = ring.sheet;
      cue.color = sonic();
      cue.scaleX = cue.scaleY = ring.scale;
      cue.speed = ring.speed;
      cue.offsetY = -50;
      presenter.playSkillEffect(run->source->getId(), cue, {});
    }
    // Rounded up once, before the splash: attack damage 50 gives 16.5, passed on as 17.
    const double damage = std::ceil(run->attackDamage() * kPushShare);
    hero::splashInteraction(presenter, Interaction::Push, *run->source, run->target, run->list,
                            run->value, *run->results, std::string(C::DAMAGE::KINDS::SONIC),
                            damage);
    // The skill ends on this timer, not on the rings or the splash, which are given no completion
    // to call.
    presenter.pause(kBlastDoneMs, done);
  });
}

}  // namespace

void addAstridSkills(SkillTable& table, const AttackSkillServices& services) {
  const int hero = C::CHARACTERS::HEROES::ASTRID;
  platform::Json encoreSpec = heroSpec(T::TARGET, F::NONE, R::ANY);
  // Ratios fall along the list and encore reads its tail, so a single hit gets the weakest pair,
  // 0.3 and 0, while five hits add up to 2.0 times the attack damage before rounding.
  encoreSpec["damageRatioTable"] = {0.5, 0.45, 0.4, 0.35, 0.3};
  encoreSpec["lethalRatioTable"] = {0.2, 0.15, 0.1, 0.05, 0};
  registerSkill(table, services, skill_ids::heroAttack(hero, 0), std::move(encoreSpec), encore);
  registerSkill(table, services, skill_ids::heroAttack(hero, 1),
                heroSpec(T::ZOC, F::ENEMY, R::ANY), tauntingMelody);
  registerSkill(table, services, skill_ids::heroAttack(hero, 2),
                heroSpec(T::ZOC, F::NOT_ALLY, R::ANY), sonicBlast);
}

}  // namespace vostrel::battle::skills
