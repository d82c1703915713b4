// The infesting vermin, the mutant, the pincer and stinger beasts, the butcher and the
// strength thief.
#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {
namespace {

namespace K = C::DAMAGE::KINDS;
constexpr int kInfestRange = 1;
constexpr double kMutantGrowth = 1.5;
constexpr int kGrowDelayMs = 500, kGrowMs = 1000;
constexpr double kMutantHeal = 1000, kMutantFactor = 2;
constexpr int kBiteEffect = 51, kBites = 4, kBiteEveryMs = 200;
constexpr double kFeastShare = 1.5;
constexpr double kStrong = 1.2, kWeak = 0.8;

void infest(const Run& run, Completion done) {
  Character& source = *run->source;
  if (hasFlag(source, UnitFlag::Summon)) return done();
  if (source.emptyCellsWithin(kInfestRange).empty()) return done();
  setFlag(source, UnitFlag::Summon);
  run->results->skillMarks.insert(ActionMark::Summon);
  cancelHit(*run->results);
  summon(*run->results, doubleOf(source, true), SummonMode::Replace);
  sound(*run, "playSqueel1");
  announce(*run, source, run->shows(), "green", std::move(done));
}

void mutantPower(const Run& run, Completion done) {
  Character& source = *run->source;
  if (hasFlag(source, UnitFlag::Mutagenic) || run->results->hasMark(ActionMark::Summon)) {
    return done();
  }
  sound(*run, "playMagicStutter");
  setFlag(source, UnitFlag::Mutagenic);
  announce(*run, source, run->shows(), "green", [run, done] {
    run->source->state().scale *= kMutantGrowth;
    run->presenter->growToken(run->source->getId(), kMutantGrowth, kGrowDelayMs, kGrowMs,
                              [run, done] {
      say(*run, *run->source, "ATTACK\n+100%", "green", [run, done] {
        say(*run, *run->source, "HP\n+100%", "green", [run, done] {
          Character& mutant = *run->source;
          appendHeal(*run->results, mutant, kMutantHeal);
          mutant.makeDelta({{"name", "MutantPower"},
                            {"attackFactor", kMutantFactor},
                            {"hpMaxFactor", kMutantFactor}},
                           done);
        });
      });
    });
  });
  // From its next decision on the mutant fights with the berserk profile.
  source.state().aiInfo.id = C::AI::TYPES::BERSERK;
}

void pinser(const Run& run, Completion done) {
  dropHold(*run->target);
  say(*run, *run->source, run->shows(), colorOf("normal"),
      [run, done] { holdFast(*run->target, *run->source, done); });
}

void stinger(const Run& run, Completion done) {
  if (run->target->is(Status::Poison)) return done();
  cancelHit(*run->results);
  announce(*run, *run->source, run->shows(), colorOf("poison"),
           [run, done] { makeStatus(*run->target, Status::Poison, {}, done); });
}

void feast(const Run& run, Completion done) {
  if (!run->target->is(Status::Hold)) return done();
  run->results->skillMarks.insert(ActionMark::Feast);
  cancelHit(*run->results);
  announce(*run, *run->source, run->shows(), colorOf("red"), [run, done] {
    const std::string red = colorOf("red");
    for (int n = 0; n < kBites; ++n) {
      const bool last = n + 1 == kBites;
      const double mirror = n == 1 ? -1 : 1;
      wait(*run, n * kBiteEveryMs, [run, done, red, last, mirror] {
        Completion after;
        if (last) {
          after = [run, done] {
            lungeAndDrag(*run);
            appendDamage(*run->results, *run->target, kFeastShare * run->hitDamage());
            done();
          };
        }
        playFx(*run, *run->target,
               {.id = kBiteEffect, .color = red, .scaleX = 0.3 * mirror, .scaleY = 0.5},
               std::move(after));
      });
    }
  });
}

void cleaver(const Run& run, Completion done) {
  if (run->results->hasMark(ActionMark::Feast)) return done();
  dropHold(*run->target);
  say(*run, *run->source, run->shows(), colorOf("red"), [run, done] {
    holdFast(*run->target, *run->source,
             [run, done] { makeStatus(*run->target, Status::Bloody, {}, done); });
  });
}

void redHotPinser(const Run& run, Completion done) {
  dropHold(*run->target);
  cancelHit(*run->results);
  say(*run, *run->source, run->shows(), "orangeRed", [run, done] {
    holdFast(*run->target, *run->source, [run, done] {
      appendDamage(*run->results, *run->target, run->hitDamage(), K::FIRE);
      done();
    });
  });
}

void butchStinger(const Run& run, Completion done) {
  cancelHit(*run->results);
  announce(*run, *run->source, run->shows(), "orangeRed", [run, done] {
    makeStatus(*run->target, Status::Burn, {},
               [run, done] { makeStatus(*run->target, Status::Hot, {}, done); });
  });
}

void stealStrength(const Run& run, Completion done) {
  say(*run, *run->target, run->shows(), "green", [run, done] {
    Character& target = *run->target;
    run->presenter->tintOutline(target.getId(), "red");
    // Dark darts that darken what they pass over.
    const Dart stolen{.color = "black", .blendMode = "multiply"};
    threeDarts(*run, target, *run->source, stolen, [run, done] {
      run->presenter->restoreOutline(run->target->getId());
      say(*run, *run->source, "ATTACK\n+20%", "green");
      say(*run, *run->target, "ATTACK\n-20%", "red", [run, done] {
        // Each theft adds one more: the factors multiply.
        run->source->makeDelta(
            {{"name", "Strong"}, {"attackFactor", kStrong}, {"duration", false}});
        run->target->makeDelta({{"name", "Weak"}, {"attackFactor", kWeak}, {"duration", 1}},
                               done);
      });
    });
  });
}

}  // namespace

void addSwarmPincerSkills(MonsterRegistrar& registrar) {
  registrar.add(10320, infest);
  registrar.add(10321, infest);
  registrar.add(10342, mutantPower);
  registrar.add(10350, pinser);
  registrar.add(10351, stinger);
  registrar.add(10360, feast);
  registrar.add(10361, cleaver);
  registrar.add(10370, redHotPinser);
  registrar.add(10371, butchStinger);
  registrar.add(10380, stealStrength);
}

}  // namespace vostrel::battle::skills::monster
