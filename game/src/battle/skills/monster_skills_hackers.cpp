// The hacktivist collective: a kick, a feint, a denial of service, an escape, a double, a
// planted bomb and the fifth of November.
#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {
namespace {

namespace K = C::DAMAGE::KINDS;
// Both times count from the moment the kick fails to push except that the first starts when the
// callback of the skill's text runs: "Immovable" then follows 250 ms later, while the skill itself
// ends on its own 1000 ms timer.
constexpr int kImmovableAfterMs = 250, kFailedKickMs = 1000;
constexpr int kFeintAfterMs = 1000;
constexpr double kBombDamage = 100;

// Two ways out: a push that can happen is written to the results and ends the skill at once, with
// no text of its own to wait for, while a refused one plays two texts and ends on a timer.
void kick(const Run& run, Completion done) {
  Character& source = *run->source;
  Character& target = *run->target;
  // The hit is lost even when the kick cannot push.
  cancelHit(*run->results);
  const std::optional<Cell> from = source.getCell();
  // A source without a cell has no direction to push from, so it takes the failed branch too;
  // testing from first also keeps the dereferences after it valid.
  if (from && source.canPush(target, from->x, from->y, true)) {
    appendMessage(*run->results, target, run->shows(), colorOf("penalty"));
    appendMove(*run->results, target, source.doPush(target, from->x, from->y));
    return done();
  }
  // This callback captures run alone and never calls done, so the texts cannot end the skill a
  // second time.
  say(*run, source, run->shows(), "red", [run] {
    wait(*run, kImmovableAfterMs, [run] { say(*run, *run->target, "Immovable", "red"); });
  });
  wait(*run, kFailedKickMs, std::move(done));
}

void businessCard(const Run& run, Completion done) {
  // The guard stands before cancelHit, so a target that is already slow still takes the ordinary
  // hit; the feint trades that hit for two turns of Slow.
  if (run->target->is(Status::Slow)) return done();
  cancelHit(*run->results);
  announce(*run, *run->source, run->shows(), "yellowDark", [run, done] {
    // The steps are nested so that they play in turn: the skill's text, a second's pause,
    // "FEINT!", then the status. Run is captured by copy because these callbacks can outlive the
    // call that received the reference.
    wait(*run, kFeintAfterMs, [run, done] {
      announce(*run, *run->source, "FEINT!", colorOf("psychic"), [run, done] {
        makeStatus(*run->target, Status::Slow, {{"duration", 2}}, done);
      });
    });
  });
}

void ddos(const Run& run, Completion done) {
  // Checked before the loop starts: a return after playLoop would leave the sound running, as the
  // callback below is what stops it.
  if (!run->target->canMake(Status::Amnesia)) return done();
  const int channel = run->presenter->playLoop("playComputer1");
  announce(*run, *run->source, run->shows(), colorOf("psychic"), [run, channel, done] {
    run->presenter->stopSound(channel);
    makeStatus(*run->target, Status::Amnesia, {{"duration", 1}}, done);
  });
}

void cantStopUs(const Run& run, Completion done) {
  run->source->make(Status::Escape, {{"message", std::string(run->shows())}});
  sound(*run, "playPhaseout");
  done();
}

void legion(const Run& run, Completion done) {
  Character& source = *run->source;
  // One double per unit: the flag is set on the first use, and later calls return here with the
  // ordinary hit left in place.
  if (hasFlag(source, UnitFlag::DidLegion)) return done();
  cancelHit(*run->results);
  setFlag(source, UnitFlag::DidLegion);
  summon(*run->results, doubleOf(source, false), SummonMode::Append);
  say(*run, source, run->shows(), "yellow", std::move(done));
}

void expectUs(const Run& run, Completion done) {
  // A target already carrying a Bomb keeps it and takes the ordinary hit, since the hit is
  // cancelled after this test.
  if (run->target->is(Status::Bomb)) return done();
  cancelHit(*run->results);
  sound(*run, "playSetBomb");
  announce(*run, *run->source, run->shows(), colorOf("fire"), [run, done] {
    makeStatus(*run->target, Status::Bomb,
               {{"damage", kBombDamage}, {"damageKind", std::string(K::FIRE)}}, done);
  });
}

// The ordinary hit is not cancelled here, so the explosive entry comes on top of it.
void fifthOfNovember(const Run& run, Completion done) {
  sound(*run, "playFail");
  announce(*run, *run->source, run->shows(), colorOf("fire"), [run, done] {
    // No damage: the target blows up with its own attack.
    appendExplosive(*run->results, *run->target, K::FIRE);
    done();
  });
}

}  // namespace

void addHackerSkills(MonsterRegistrar& registrar) {
  registrar.add(10010, kick);
  registrar.add(10850, businessCard);
  registrar.add(10011, ddos);
  registrar.add(10841, cantStopUs);
  registrar.add(10842, legion);
  registrar.add(10851, expectUs);
  registrar.add(10013, fifthOfNovember);
}

}  // namespace vostrel::battle::skills::monster
