// The spore-throwers and screamers, the cacao creatures and the bomb they lob, the
// curse-bringer and the knife whirler.
#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {
namespace {

namespace K = C::DAMAGE::KINDS;
constexpr int kSonicEffect = 47, kCurseEffect = 67;
constexpr double kSonicRaise = 50;
// Both delays count from the same moment, once the text is done, so the third wave starts 600 ms
// after the second.
constexpr int kSecondWaveMs = 100, kThirdWaveMs = 700;
// The cacao bomb: the character "Cacao\nLaunch!" calls in, whose own attack is Cacao Blast!.
constexpr int kCacaoBomb = 11350, kCacaoBombLevel = 10;
constexpr double kWholeHealth = 1;
constexpr int kAfterHitsMs = 500;

void rootBeer(const Run& run, Completion done) {
  // A target that is already Dizzy takes the ordinary hit; any other loses the hit and becomes
  // Dizzy instead.
  if (run->target->is(Status::Dizzy)) return done();
  cancelHit(*run->results);
  say(*run, *run->source, run->shows(), "green",
      [run, done] { makeStatus(*run->target, Status::Dizzy, {}, done); });
}

// Swaps the ordinary hit for the same amount as sonic damage. The entry is written before the
// effect plays, and done waits for the effect.
void scream(const Run& run, Completion done) {
  cancelHit(*run->results);
  say(*run, *run->source, run->shows(), colorOf("sonic"), [run, done] {
    appendDamage(*run->results, *run->target, run->hitDamage(), K::SONIC);
    playFx(*run, *run->target,
           {.id = kSonicEffect, .color = colorOf("sonic"), .scaleX = 0.75, .scaleY = 0.75,
            .raise = kSonicRaise},
           done);
  });
}

// Deals no damage: the ordinary hit is cancelled, and the target and the list are made Dizzy in
// its place.
void hellSpores(const Run& run, Completion done) {
  cancelHit(*run->results);
  say(*run, *run->source, run->shows(), "green",
      [run, done] { manyMakeStatus(Status::Dizzy, run->target, run->list, {}, done); });
}

void hellScream(const Run& run, Completion done) {
  cancelHit(*run->results);
  const std::string sonic = colorOf("sonic");
  announce(*run, *run->source, run->shows(), sonic, [run, done, sonic] {
    // The damage is recorded for the target and the whole list before the waves start, though the
    // waves are drawn on the target alone.
    manyDamage(run->target, run->list, *run->results,
               {.includeOriginalTarget = true,
                .damage = run->hitDamage(),
                .kind = std::string(K::SONIC)});
    // This wave has no completion; the larger, slower one below is the one that ends the skill.
    wait(*run, kSecondWaveMs, [run, sonic] {
      playFx(*run, *run->target,
             {.id = kSonicEffect, .color = sonic, .scaleX = 0.8, .scaleY = 0.8, .speed = 1.2,
              .raise = kSonicRaise});
    });
    wait(*run, kThirdWaveMs, [run, done, sonic] {
      playFx(*run, *run->target,
             {.id = kSonicEffect, .color = sonic, .scaleX = 1.1, .scaleY = 1.1, .speed = 0.8,
              .raise = kSonicRaise},
             done);
    });
  });
}

void cacaoBliss(const Run& run, Completion done) {
  say(*run, *run->source, run->shows(), "orange",
      [run, done] { makeStatus(*run->target, Status::Intoxicate, {}, done); });
}

// Calls the bomb in on the target's cell and on the source's team. The ordinary hit stays, and the
// summon is in the results before the icon is thrown.
void cacaoLaunch(const Run& run, Completion done) {
  say(*run, *run->source, run->shows(), "orange", [run, done] {
    SummonRecord bomb;
    bomb.charId = kCacaoBomb;
    bomb.level = kCacaoBombLevel;
    bomb.team = run->source->getTeam();
    // A target without a cell leaves i and j as SummonRecord sets them; the summon is recorded all
    // the same.
    if (const auto cell = run->target->getCell()) {
      bomb.i = cell->x;
      bomb.j = cell->y;
    }
    // Replaces whatever this action had called in before.
    summon(*run->results, bomb, SummonMode::Replace);
    // The thrown icon is for show, but done hangs on it, so the skill lasts as long as the flight.
    run->presenter->lobIcon(run->source->getId(), run->target->getId(), "cacao", done);
  });
}

// The bomb spends itself: it takes an entry for its whole health, then confuses the target and the
// list, then damages them, and ends half a second later.
void cacaoBlast(const Run& run, Completion done) {
  cancelHit(*run->results);
  say(*run, *run->source, run->shows(), "orange", [run, done] {
    Character& source = *run->source;
    appendRatio(*run->results, source, kWholeHealth);
    playFx(*run, source,
           {.id = kSonicEffect, .color = colorOf("orange"), .scaleX = 0.8, .scaleY = 0.8,
            .speed = 1.2, .raise = kSonicRaise});
    // Read once and shared, so the status and the damage agree: a hit of 40 puts 40 in the options
    // of each Confuse and 40 in the damage call.
    const double damage = run->hitDamage();
    // The Confuse records carry the hit's damage, dealt at each confused action.
    manyMakeStatus(Status::Confuse, run->target, run->list, {{"damage", damage}},
                   [run, done, damage] {
                     // Runs as the completion of the Confuse pass, so the damage entries are added
                     // after the statuses. No kind is named for them, unlike the sonic damage of
                     // hellScream.
                     manyDamage(run->target, run->list, *run->results,
                                {.includeOriginalTarget = true,
                                 .damage = damage,
                                 .kind = std::nullopt});
                     wait(*run, kAfterHitsMs, done);
                   });
  });
}

// Staged only: the bomb's targets come on stage and go.
void bombPause(const Run&, Completion done) { done(); }

// A cursed target is left alone, without even the effect. Otherwise the status is made when the
// effect has completed, and the ordinary hit stands either way.
void curse(const Run& run, Completion done) {
  if (run->target->is(Status::Curse)) return done();
  playFx(*run, *run->target,
         {.id = kCurseEffect, .color = colorOf("penalty"), .scaleX = 0.4, .scaleY = 0.4,
          .speed = 0.5, .blendMode = "screen"},
         [run, done] { makeStatus(*run->target, Status::Curse, {}, done); });
}

// The ordinary hit gives way to the same amount for the target and the whole list, recorded when
// the swirls have ended; the pause after it leaves half a second before done.
void knives(const Run& run, Completion done) {
  cancelHit(*run->results);
  announce(*run, *run->source, run->shows(), "red", [run, done] {
    swirls(*run, *run->source, colorOf("normal"), [run, done] {
      manyDamage(run->target, run->list, *run->results,
                 {.includeOriginalTarget = true,
                  .damage = run->hitDamage(),
                  .kind = std::nullopt});
      wait(*run, kAfterHitsMs, done);
    });
  });
}

}  // namespace

// The skills above are private to this namespace block, so a new one stays out of reach until it
// is bound to its number here.
void addScreamerSkills(MonsterRegistrar& registrar) {
  registrar.add(10250, rootBeer);
  registrar.add(10251, scream);
  registrar.add(10260, hellSpores);
  registrar.add(10261, hellScream);
  registrar.add(11340, cacaoBliss);
  registrar.add(11341, cacaoLaunch);
  registrar.add(11350, cacaoBlast);
  registrar.add(11351, bombPause);
  registrar.add(10301, curse);
  registrar.add(10310, knives);
}

}  // namespace vostrel::battle::skills::monster
