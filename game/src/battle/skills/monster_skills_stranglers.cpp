// The stranglers and shockers: holds that bind both units, a gust that throws back and the
// discharge that strikes everything around.
#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {
namespace {

namespace K = C::DAMAGE::KINDS;
constexpr int kFailedGustMs = 1000;
constexpr int kSparkEffect = 27, kArcEffect = 31, kThunderEffect = 3;
constexpr int kDischargeDoneMs = 500;

// Target and source hold each other; `next` once the source's Hold is made.
void holdEachOther(const Run& run, Completion next) {
  sound(*run, "playSqueeze1");
  holdFast(*run->target, *run->source, {});
  holdFast(*run->source, *run->target, std::move(next));
}

void choke(const Run& run, Completion done) {
  dropHold(*run->target);
  say(*run, *run->source, run->shows(), "green", [run, done] { holdEachOther(run, done); });
}

void sonicGust(const Run& run, Completion done) {
  if (run->target->is(Status::Hold)) return done();
  say(*run, *run->source, run->shows(), colorOf("sonic"), [run, done] {
    sound(*run, "playWind1");
    Character& source = *run->source;
    Character& target = *run->target;
    const std::optional<Cell> from = source.getCell();
    if (from && source.canPush(target, from->x, from->y, true)) {
      appendMove(*run->results, target, source.doPush(target, from->x, from->y));
      return done();
    }
    say(*run, target, "Immovable", "red");
    wait(*run, kFailedGustMs, done);
  });
}

void electroChoke(const Run& run, Completion done) {
  dropHold(*run->target);
  say(*run, *run->source, run->shows(), "yellow", [run, done] {
    holdEachOther(run, [run, done] {
      sound(*run, "playElectric2");
      const std::string electric = colorOf("electric");
      playFx(*run, *run->source,
             {.id = kSparkEffect, .color = electric, .scaleX = 0.75, .scaleY = 0.75});
      playFx(*run, *run->source,
             {.id = kArcEffect, .color = electric, .scaleX = 0.5, .scaleY = 0.5}, done);
    });
  });
}

void electricDischarge(const Run& run, Completion done) {
  cancelHit(*run->results);
  announce(*run, *run->source, run->shows(), colorOf("electric"), [run, done] {
    sound(*run, "playThunder1");
    const Fx thunder{.id = kThunderEffect, .color = colorOf("electric"), .blendMode = "add"};
    playFx(*run, *run->source, thunder, [run, done] {
      manyDamage(run->target, run->list, *run->results,
                 {.includeOriginalTarget = true,
                  .damage = run->hitDamage(),
                  .kind = std::string(K::ELECTRIC)});
      wait(*run, kDischargeDoneMs, done);
    });
  });
}

// The chance-driven discharge: the same strike, and the thunder once more after it.
void chancyDischarge(const Run& run, Completion done) {
  electricDischarge(run, [run, done] {
    sound(*run, "playThunder1");
    done();
  });
}

}  // namespace

void addStranglerSkills(MonsterRegistrar& registrar) {
  registrar.add(10160, choke);
  registrar.add(10161, sonicGust);
  registrar.add(10170, electroChoke);
  registrar.add(10172, electricDischarge);
  registrar.add(10822, chancyDischarge);
}

}  // namespace vostrel::battle::skills::monster
