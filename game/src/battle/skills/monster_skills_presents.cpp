// The winter-holiday monsters that bring presents, garlands and ice: the secret bomb, the
// exploding present, the garland that holds a whole circle, and two cold blasts.
#include <string>

#include "battle/skills/monster_skill_kit.hpp"
#include "core/random.hpp"

namespace vostrel::battle::skills::monster {
namespace {

namespace K = C::DAMAGE::KINDS;
constexpr int kThunderEffect = 3;
constexpr double kThunderAnchorY = 0.9;
constexpr double kShubAnchor = 0.65;  // the swirls turn off-centre
constexpr int kAfterHitsMs = 500;
constexpr int kPresentFlightMs = 350;
constexpr double kPresentTurn = 360;
constexpr int kSantaDoneMs = 2500;

bool hasHitOn(const ActionResults& results, const Character& unit) {
  for (const DamageEntry& entry : results.damageList) {
    if (entry.target == &unit && entry.damage) return true;
  }
  return false;
}

void garlandsCurse(const Run& run, Completion done) {
  cancelHit(*run->results);
  dropHold(*run->target);
  sound(*run, "playGarland");
  announce(*run, *run->source, run->shows(), "cyan", [run, done] {
    Character& target = *run->target;
    // The target may stand outside the zone; the ordinary hit's entry names it all the same.
    if (hasHitOn(*run->results, target)) makeStatus(target, Status::Hold, {}, {});
    for (Character* unit : run->list) {
      if (unit != &target) makeStatus(*unit, Status::Hold, {{"duration", 1}}, {});
    }
    done();  // while the holds still show
  });
}

// The target first, then every other unit of the list, each with the whole hit as ice.
void iceOnAll(const Run& run, Completion done) {
  manyDamage(run->target, run->list, *run->results,
             {.includeOriginalTarget = true,
              .damage = run->hitDamage(),
              .kind = std::string(K::ICE)});
  wait(*run, kAfterHitsMs, std::move(done));
}

void darkShub(const Run& run, Completion done) {
  if (run->results->hasMark(ActionMark::DeepWounds)) return done();
  cancelHit(*run->results);
  const std::string ice = colorOf("ice");
  announce(*run, *run->source, run->shows(), ice, [run, done, ice] {
    sound(*run, "playDarkShug");
    swirls(*run, *run->source, ice, [run, done] { iceOnAll(run, done); }, kShubAnchor);
  });
}

void iceBlast(const Run& run, Completion done) {
  cancelHit(*run->results);
  const std::string ice = colorOf("ice");
  announce(*run, *run->source, run->shows(), ice, [run, done, ice] {
    sound(*run, "playThunder1");
    EffectCue thunder;
    thunder.effect = kThunderEffect;
    thunder.color = ice;
    thunder.anchorY = kThunderAnchorY;
    thunder.blendMode = "add";
    run->presenter->displayEffect(run->source->getId(), thunder,
                                  [run, done] { iceOnAll(run, done); });
  });
}

std::string damageKindOf(const Character& unit) {
  const platform::Json kind = unit.getDamageKind().value;
  return kind.is_string() ? kind.get<std::string>() : std::string(K::NORMAL);
}

void missileToe(const Run& run, Completion done) {
  cancelHit(*run->results);
  sound(*run, "playMissileLock");
  announce(*run, *run->source, run->shows(), colorOf("fire"), [run, done] {
    const ProjectileCue present{
        .image = "xmaspresent", .color = "", .turnDegrees = kPresentTurn, .ms = kPresentFlightMs};
    run->presenter->displayProjectile(run->source->getId(), run->target->getId(), present,
                                      [run, done] {
      // No damage of its own: the target bursts with its own attack.
      appendExplosive(*run->results, *run->target, damageKindOf(*run->source));
      done();
    });
  });
}

void secretSanta(const Run& run, Completion done) {
  if (run->target->is(Status::Bomb)) return done();
  cancelHit(*run->results);
  announce(*run, *run->source, run->shows(), "red", [run, done] {
    // Any enemy in the zone may get it, the target or not; one that has a Bomb keeps its own.
    if (const auto drawn = anyIndex(run->source->random().rules(), run->list.size())) {
      makeStatus(*run->list[*drawn], Status::Bomb, {}, {});
      sound(*run, "playSetBomb");
    }
    wait(*run, kSantaDoneMs, done);
  });
}

}  // namespace

void addPresentGarlandSkills(MonsterRegistrar& registrar) {
  registrar.add(10880, secretSanta);
  registrar.add(10881, missileToe);
  registrar.add(10900, garlandsCurse);
  registrar.add(10901, darkShub);
  registrar.add(10910, secretSanta);
  registrar.add(10912, iceBlast);
}

}  // namespace vostrel::battle::skills::monster
