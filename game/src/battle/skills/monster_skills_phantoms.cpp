// The phasing phantoms, the dream-bringer, the gadget saboteurs and the wind devils.
#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {
namespace {

namespace K = C::DAMAGE::KINDS;
constexpr double kBombDamage = 100;
constexpr int kWoundEffect = 22;
constexpr int kFirstCutMs = 200, kSecondCutMs = 600;
constexpr double kCutScale = 0.75, kCutRaise = 50;
constexpr int kTornadoDoneMs = 500;

void phaseOut(const Run& run, Completion done) {
  run->source->make(Status::Escape, {{"message", std::string(run->shows())}});
  sound(*run, "playPhaseout");
  done();
}

// A source that still has Escape is not doubled: the skill ends with no summon, sound or text.
// Otherwise the double is recorded at once, and done waits for the text.
void phaseIn(const Run& run, Completion done) {
  Character& source = *run->source;
  if (source.is(Status::Escape)) return done();
  summon(*run->results, doubleOf(source, true), SummonMode::Append);
  sound(*run, "playPhasein");
  say(*run, source, run->shows(), "yellow", std::move(done));
}

void dream(const Run& run, Completion done) {
  // Tested before cancelHit, so a sleeping target takes the ordinary hit, while one that is awake
  // is put to sleep in place of it.
  if (run->target->is(Status::Sleep)) return done();
  cancelHit(*run->results);
  announce(*run, *run->source, run->shows(), "yellow",
           [run, done] { makeStatus(*run->target, Status::Sleep, {}, done); });
}

void jam(const Run& run, Completion done) {
  Character& target = *run->target;
  // Needs a target that uses technology and can still attack; one that already has NoAttack is not
  // given a second, and its text does not show.
  if (!target.is(Status::UsesTechnology) || target.is(Status::NoAttack)) return done();
  announce(*run, target, run->shows(), "cyan", [run, done] {
    makeStatus(*run->target, Status::NoAttack, {{"name", "Jam"}, {"duration", 1}}, done);
  });
}

// The same shape as jam, with Artificial as the condition, but with no test for an existing Dizzy.
// The name option labels the status "Hacked".
void hack(const Run& run, Completion done) {
  Character& target = *run->target;
  if (!target.is(Status::Artificial)) return done();
  announce(*run, target, run->shows(), "cyan", [run, done] {
    makeStatus(*run->target, Status::Dizzy, {{"name", "Hacked"}, {"duration", 1}}, done);
  });
}

// No guard: a target that already carries a Bomb refuses the maker.
void sabotage(const Run& run, Completion done) {
  sound(*run, "playSetBomb");
  announce(*run, *run->source, run->shows(), "redDark", [run, done] {
    makeStatus(*run->target, Status::Bomb,
               {{"damage", kBombDamage}, {"damageKind", std::string(K::FIRE)}}, done);
  });
}

void deepWounds(const Run& run, Completion done) {
  // Set at once, before anything is staged: tornado tests this mark on the same results and stands
  // down when it is there, so it must not wait for a callback.
  run->results->skillMarks.insert(ActionMark::DeepWounds);
  announce(*run, *run->target, run->shows(), colorOf("normal"), [run, done] {
    sound(*run, "playBladeBallet");
    const std::string normal = colorOf("normal");
    // Both timers start from the same moment, so the cuts fall at 200 and 600 ms, 400 ms apart.
    // The first has a negative scaleX, which mirrors it against the second, and nothing waits for
    // it to finish.
    wait(*run, kFirstCutMs, [run, normal] {
      playFx(*run, *run->target,
             {.id = kWoundEffect, .color = normal, .scaleX = -kCutScale, .scaleY = kCutScale,
              .raise = kCutRaise});
    });
    // The second cut carries the rest of the skill: its completion shows the text, the text's
    // completion lowers movement by 1 for one turn, and done comes last.
    wait(*run, kSecondCutMs, [run, done, normal] {
      playFx(*run, *run->target,
             {.id = kWoundEffect, .color = normal, .scaleX = kCutScale, .scaleY = kCutScale,
              .raise = kCutRaise},
             [run, done] {
               say(*run, *run->target, "MOVE\n-1", "red", [run, done] {
                 run->target->makeDelta(
                     {{"name", "DeepWound"}, {"movement", -1}, {"duration", 1}}, done);
               });
             });
    });
  });
}

// Does nothing when deepWounds has already run in this action, and the ordinary hit then stays.
// Otherwise the hit is cancelled and replaced by sonic damage to the whole list.
void tornado(const Run& run, Completion done) {
  if (run->results->hasMark(ActionMark::DeepWounds)) return done();
  cancelHit(*run->results);
  announce(*run, *run->source, run->shows(), colorOf("electric"), [run, done] {
    sound(*run, "playWind1");
    swirls(*run, *run->source, colorOf("sonic"), [run, done] {
      // The swing's entries are written before the damage, into the same results; both steps run
      // after the swirls have completed.
      splashInteraction(*run->presenter, Interaction::Swing, *run->source, run->target,
                        run->list, *run->results, {});
      // The target has to be included by name, because its ordinary hit was cancelled above and
      // would otherwise not be replaced.
      manyDamage(run->target, run->list, *run->results,
                 {.includeOriginalTarget = true,
                  .damage = run->hitDamage(),
                  .kind = std::string(K::SONIC)});
      wait(*run, kTornadoDoneMs, done);
    });
  });
}

}  // namespace

void addPhantomSaboteurSkills(MonsterRegistrar& registrar) {
  registrar.add(10190, phaseOut);
  registrar.add(10191, phaseIn);
  registrar.add(10212, dream);
  registrar.add(10220, jam);
  registrar.add(10221, hack);
  registrar.add(10232, sabotage);
  registrar.add(10240, deepWounds);
  registrar.add(10241, tornado);
}

}  // namespace vostrel::battle::skills::monster
