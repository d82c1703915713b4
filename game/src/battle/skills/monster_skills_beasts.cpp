// The venomous, fire-spitting and blood-draining beasts.
#include <cmath>

#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {
namespace {

// The messages in ironBody spell these factors out as +50% and -50%, so a change here needs the
// texts changed as well.
constexpr double kBoost = 1.5, kSlowed = 0.5;
constexpr int kSpitFlightMs[] = {100, 200, 300};

void toxin(const Run& run, Completion done) {
  if (run->target->is(Status::Dizzy)) return done();
  say(*run, *run->source, run->shows(), colorOf("poison"), [run, done] {
    makeStatus(*run->target, Status::Poison, {}, done);
  });
}

void neuroToxin(const Run& run, Completion done) {
  if (run->target->is(Status::Intoxicate)) return done();
  say(*run, *run->source, run->shows(), colorOf("poison"), [run, done] {
    // Dizzy waits for the report on Intoxicate and follows even if that was refused. Capturing
    // `run` by value keeps it alive through both steps.
    makeStatus(*run->target, Status::Intoxicate, {},
               [run, done] { makeStatus(*run->target, Status::Dizzy, {}, done); });
  });
}

void ironBody(const Run& run, Completion done) {
  announce(*run, *run->source, run->shows(), "green", [run, done] {
    Character& source = *run->source;
    source.makeDelta({{"name", "Iron Body"},
                      {"defenseFactor", kBoost},
                      {"speedFactor", kSlowed},
                      {"duration", 2}});
    // A separate delta because it lasts 1 where the defence and speed change lasts 2; one record
    // could not carry both durations.
    source.makeDelta({{"attackFactor", kBoost}, {"duration", 1}});
    say(*run, source, "ATTACK\n+50%", "green", [run, done] {
      say(*run, *run->source, "DEFENSE\n+50%", "green", [run, done] {
        say(*run, *run->source, "SPEED\n-50%", "red", done);
      });
    });
  });
}

void poisonBite(const Run& run, Completion done) {
  // An already poisoned target ends the skill before the sound and message, so nothing is shown.
  if (run->target->is(Status::Poison)) return done();
  sound(*run, "playStab");
  say(*run, *run->source, run->shows(), colorOf("poison"), [run, done] {
    makeStatus(*run->target, Status::Poison, {}, done);
  });
}

void spitFire(const Run& run, Completion done) {
  cancelHit(*run->results);
  say(*run, *run->source, run->shows(), "red", [run, done] {
    // The three shots leave together and differ in flight time, landing after 100, 200 and 300 ms.
    // None is waited for, so the burn is requested while they are still flying.
    for (int ms : kSpitFlightMs) {
      run->presenter->displayProjectile(run->source->getId(), run->target->getId(),
                                        {.color = "red", .ms = ms}, {});
    }
    makeStatus(*run->target, Status::Burn, {}, done);
  });
}

void drain(const Run& run, Completion done) {
  say(*run, *run->source, run->shows(), "magenta", [run, done] {
    Character& source = *run->source;
    Character& target = *run->target;
    sound(*run, "playBite");
    // Runs once the message has finished, and cuts the damage entries that are in the list at that
    // moment.
    drainTarget(*run);
    run->presenter->tintOutline(target.getId(), "red");
    target.make(Status::Bloody);
    // The darts fly from the victim to the beast. The outline is restored and the skill completes
    // at the third launch, 200 ms in, not when the last dart lands.
    threeDarts(*run, target, source, {.color = "red"}, [run, done] {
      run->presenter->restoreOutline(run->target->getId());
      done();
    });
  });
}

void lockJaw(const Run& run, Completion done) {
  // The old Hold goes at once but the new one is made after the message, so this skill leaves the
  // target unheld in between.
  dropHold(*run->target);
  sound(*run, "playBite");
  say(*run, *run->source, run->shows(), "magenta",
      [run, done] { holdFast(*run->target, *run->source, done); });
}

}  // namespace

// Each offset needs a row in one of the spec tables, or add() throws while the family is being
// built.
void addBeastSkills(MonsterRegistrar& registrar) {
  registrar.add(10040, toxin);
  registrar.add(10830, neuroToxin);
  registrar.add(10050, ironBody);
  registrar.add(10060, poisonBite);
  registrar.add(10070, spitFire);
  registrar.add(10080, drain);
  registrar.add(10082, lockJaw);
}

}  // namespace vostrel::battle::skills::monster
