// The paramilitary marksmen and grenadiers: an aimed shot, a piercing burst, and the flash,
// tear-gas, fragmentation and ice grenades. One of them acts in an action.
#include "battle/skills/monster_kit_grenade.hpp"
#include "battle/skills/monster_kit_tokens.hpp"

namespace vostrel::battle::skills::monster {
namespace {

namespace K = C::DAMAGE::KINDS;
constexpr int kAimTurnMs = 2000;
constexpr double kAimedFactor = 1.2;
constexpr int kPierce = 20;
constexpr int kFlashWhiteMs = 100, kFlashYellowMs = 300;
constexpr int kFragDoneMs = 500;
constexpr int kCloudWaves = 2;
constexpr int kFlashImage = 2703, kTearImage = 2901, kFragImage = 2800, kIceImage = 2801;

void sniper(const Run& run, Completion done) {
  if (run->target->isKO()) return done();
  if (!claimShot(*run->results)) return done();
  const int aim = run->presenter->showTurningIcon(run->target->getId(), "target", "yellowDark",
                                                  kAimTurnMs);
  announce(*run, *run->source, run->shows(), "yellow", [run, done, aim] {
    run->presenter->dismissIcon(aim, {});
    // Worn out at the source's next turn: it counts for this attack's hit alone.
    run->source->makeDelta(
        {{"name", "Sniper"}, {"damageMultiplierFactor", kAimedFactor}, {"duration", 0}});
    say(*run, *run->source, "DAMAGE\n+20%", "yellow", done);
  });
}

void slowTheTarget(const Run& run, Completion done) {
  Character& target = *run->target;
  if (target.isObject()) return done();
  target.makeDelta({{"name", "Wounded"}, {"duration", 1}, {"movement", -1}});
  say(*run, target, "MOVE\n-1", "red", done);
}

void sharpShooter(const Run& run, Completion done) {
  if (!claimShot(*run->results)) return done();
  announce(*run, *run->source, run->shows(), "yellow", [run, done] {
    run->source->makeDelta({{"name", "Sharp Shooter"}, {"duration", 1}, {"piercing", kPierce}});
    say(*run, *run->source, "PIERCE\n+" + std::to_string(kPierce), "yellow", [run, done] {
      if (run->target->isKO()) return done();
      sound(*run, "playMachinegun");
      SkillEffectCue muzzle{.sheet = "muzzle", .color = "yellow", .scaleX = 0.5, .scaleY = 0.5,
                            .anchorX = 1, .anchorY = 1, .offsetX = 10, .speed = 0.5, .loops = 4};
      run->presenter->playSkillEffect(run->source->getId(), muzzle,
                                      [run, done] { slowTheTarget(run, done); });
    });
  });
}

// Up to eight of the splash, lowest health first, then the target, whose maker completes.
void onTheSplash(const Run& run, Status status, Completion done) {
  manyMakeStatus(status, run->target, run->list, {}, done);
}

void flashGrenade(const Run& run, Completion done) {
  if (run->target->is(Status::Blind)) return done();
  const bool thrown = throwGrenade(run, {UnitFlag::DidFlashGrenade, "sonic", kFlashImage}, {},
                                   [run, done] {
    sound(*run, "playFlashBang");
    run->presenter->fadeInOut("white", kFlashWhiteMs / 2, kFlashWhiteMs / 2, {});
    run->presenter->fadeInOut("yellow", kFlashYellowMs / 2, kFlashYellowMs / 2, {});
    onTheSplash(run, Status::Blind, done);
  });
  if (!thrown) done();
}

// The gas cloud on the target's cell, in place of any smoke there; `placed` also when the
// target stands on no cell and nothing is laid.
void layGasCloud(const Run& run, Completion placed) {
  Character& target = *run->target;
  const std::optional<Cell> cell = target.getCell();
  if (!cell) return placed();
  target.removeBoardEffect(C::BOARD_EFFECTS::KINDS::SMOKE, cell);
  BoardEffectSpec cloud;
  cloud.effectsKind = C::BOARD_EFFECTS::KINDS::SMOKE;
  cloud.subKind = C::STATUS::INTOXICATE;
  cloud.delay = 0;
  cloud.waves = kCloudWaves;
  layToken(target, cloud, cell, std::move(placed));
}

void tearGas(const Run& run, Completion done) {
  if (run->target->is(Status::Intoxicate)) return done();
  const bool thrown = throwGrenade(run, {UnitFlag::DidTearGrenade, "green", kTearImage}, {},
                                   [run, done] {
    sound(*run, "playTearGas");
    layGasCloud(run, [run, done] { onTheSplash(run, Status::Intoxicate, done); });
  });
  if (!thrown) done();
}

void fragGrenade(const Run& run, Completion done) {
  const bool thrown = throwGrenade(
      run, {UnitFlag::DidFragGrenade, "fire", kFragImage},
      [run, done] {
        // The target's burst takes its neighbours along.
        appendExplosive(*run->results, *run->target, K::NORMAL, run->hitDamage());
        wait(*run, kFragDoneMs, done);
      },
      [run] { sound(*run, "playFragGrenade"); });
  if (!thrown) done();
}

void iceGrenade(const Run& run, Completion done) {
  const bool thrown = throwGrenade(
      run, {UnitFlag::DidIceGrenade, "ice", kIceImage},
      [run, done] {
        appendExplosive(*run->results, *run->target, K::ICE, run->hitDamage());
        makeStatus(*run->target, Status::Cold, {}, done);
      },
      [run] { sound(*run, "playFragGrenade"); });
  if (!thrown) done();
}

}  // namespace

void addSoldierSkills(MonsterRegistrar& registrar) {
  registrar.add(10780, sniper);
  registrar.add(10860, sharpShooter);
  registrar.add(10781, flashGrenade);
  registrar.add(10861, tearGas);
  registrar.add(10782, fragGrenade);
  registrar.add(10952, iceGrenade);
}

}  // namespace vostrel::battle::skills::monster
