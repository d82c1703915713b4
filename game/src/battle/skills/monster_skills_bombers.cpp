// The self-destructing bombers: each blows itself up, and KABOOM! throws its neighbours back.
#include <cmath>

#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {
namespace {

namespace K = C::DAMAGE::KINDS;
constexpr double kBoomShare = 0.75, kBangShare = 0.5;
constexpr double kWholeHealth = 1;
constexpr int kKaboomDoneMs = 500;

// The unit's own blast, then the rest of its health as fire. Its Explosive status goes
// first, so that the knock-out sets off no second blast.
void blowUp(ActionResults& results, Character& unit, double blast) {
  unit.remove(Status::Explosive);
  appendExplosive(results, unit, K::FIRE, blast);
  appendRatio(results, unit, kWholeHealth, K::FIRE);
}

void boom(const Run& run, Completion done) {
  cancelHit(*run->results);
  announce(*run, *run->source, run->shows(), colorOf("fire"), [run, done] {
    Character& source = *run->source;
    blowUp(*run->results, source, std::ceil(kBoomShare * source.getAttack().number()));
    done();
  });
}

void bang(const Run& run, Completion done) {
  Character& source = *run->source;
  if (source.isKO()) return done();
  cancelHit(*run->results);
  appendMessage(*run->results, source, run->shows(), colorOf("fire"));
  // The bomber keeps its Explosive status and takes its own blast with its neighbours.
  appendExplosive(*run->results, source, K::FIRE,
                  std::ceil(source.getAttack().number() * kBangShare));
  done();
}

void kaboom(const Run& run, Completion done) {
  cancelHit(*run->results);
  say(*run, *run->source, run->shows(), colorOf("fire"), [run, done] {
    Character& source = *run->source;
    blowUp(*run->results, source, source.getAttack().number());
    InteractionOptions options;
    options.kind = std::string(K::FIRE);
    options.from = source.getCell();
    splashInteraction(*run->presenter, Interaction::Push, source, run->target, run->list,
                      *run->results, options);
    wait(*run, kKaboomDoneMs, done);
  });
}

}  // namespace

void addBomberSkills(MonsterRegistrar& registrar) {
  registrar.add(10020, boom);
  registrar.add(10021, bang);
  registrar.add(10030, kaboom);
}

}  // namespace vostrel::battle::skills::monster
