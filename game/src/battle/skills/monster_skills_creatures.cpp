// The other creatures: the strength thief's darkness, the hound that pounces and bays, and the
// burrower that spits acid and digs a hole to drag its victim into.
#include "battle/skills/monster_kit_shake.hpp"
#include "battle/skills/monster_kit_tokens.hpp"
#include "battle/skills/monster_skill_kit.hpp"
#include "core/colors.hpp"

namespace vostrel::battle::skills::monster {
namespace {

namespace K = C::DAMAGE::KINDS;
namespace Kind = C::BOARD_EFFECTS::KINDS;
constexpr int kDarkFlashHalfMs = 350;  // a 700 ms flash, half in and half out
constexpr int kTokenWaves = 2;         // gone after two wave turns
constexpr int kBayEffect = 47;
constexpr double kBayScale = 0.75, kBayRaise = 50;
constexpr int kFearTurns = 1;
constexpr double kAcidDefense = 0.8;
constexpr int kAcidTurns = 1;

// A black flash darkens the screen: drawn black at full cover, as a multiply of black would.
void darkness(const Run& run, Completion done) {
  if (run->target->is(Status::Blind)) return done();
  announce(*run, *run->target, run->shows(), "green", [run, done] {
    run->presenter->fadeInOut("black", kDarkFlashHalfMs, kDarkFlashHalfMs, {});
    makeStatus(*run->target, Status::Blind, {}, done);
  });
}

// Where the pounced-on target ends up: its rush move's cell, else where it stands.
std::optional<Cell> landingOf(const Character& target, const std::optional<Interactions>& rush) {
  if (rush) {
    for (const InteractionMove& move : *rush) {
      if (move.targetId == target.getId()) return move.position;
    }
  }
  return target.getCell();
}

void pounce(const Run& run, Completion done) {
  if (run->results->hasMark(ActionMark::Bay)) return done();
  Character& source = *run->source;
  Character& target = *run->target;
  // No "Immovable" here: the hound lands its fire wherever the target stays.
  std::optional<Interactions> rush =
      forcedInteraction(source, Interaction::Rush, target, source.getCell());
  const std::optional<Cell> landing = landingOf(target, rush);
  appendShake(*run->results, target, std::move(rush));
  sound(*run, "playTaiko1");
  say(*run, source, run->shows(), "yellow", [run, landing, done] {
    Character& hound = *run->source;
    hound.removeOwnBoardEffects(Kind::FIRE);
    BoardEffectSpec fire;
    fire.effectsKind = Kind::FIRE;
    fire.waves = kTokenWaves;
    fire.color = colors::purpleWhite;
    fire.ornerId = hound.getId();
    layToken(hound, fire, landing, done);
  });
}

void hellsBaying(const Run& run, Completion done) {
  cancelHit(*run->results);
  run->results->skillMarks.insert(ActionMark::Bay);
  const std::string sonic = colorOf("sonic");
  announce(*run, *run->source, run->shows(), sonic, [run, sonic, done] {
    playFx(*run, *run->target,
           {.id = kBayEffect, .color = sonic, .scaleX = kBayScale, .scaleY = kBayScale,
            .raise = kBayRaise},
           [run, done] {
             Character& target = *run->target;
             appendDamage(*run->results, target, run->hitDamage(), K::SONIC);
             DamageEntry fear;
             fear.target = &target;
             PostEffect afraid;
             afraid.status = Status::Fear;
             afraid.options = {{"duration", kFearTurns}};
             fear.postEffect = std::move(afraid);
             run->results->damageList.push_back(std::move(fear));
             done();
           });
  });
}

void acid(const Run& run, Completion done) {
  cancelHit(*run->results);
  const std::string acidColor = colorOf("acid");
  say(*run, *run->source, run->shows(), acidColor, [run, acidColor, done] {
    appendDamage(*run->results, *run->target, run->hitDamage(), K::ACID);
    threeDarts(*run, *run->source, *run->target, {.color = acidColor}, [run, acidColor, done] {
      run->presenter->restoreOutline(run->source->getId());
      run->target->makeDelta({{"defenseFactor", kAcidDefense}, {"duration", kAcidTurns}},
                             [run, acidColor, done] {
                               say(*run, *run->target, "DEFENSE\n-20%", acidColor, done);
                             });
    });
  });
}

// The burrower digs in where it stands, then drags its victim into the hole.
void burrow(const Run& run, Completion done) {
  say(*run, *run->source, run->shows(), "yellowDark", [run, done] {
    BoardEffectSpec hole;
    hole.effectsKind = Kind::HOLE;
    hole.waves = kTokenWaves;
    layToken(*run->source, hole, run->source->getCell(), [run, done] {
      std::optional<Interactions> drag = forcedMove(*run, Interaction::Drag, *run->target);
      appendShake(*run->results, *run->target, std::move(drag));
      done();
    });
  });
}

}  // namespace

void addCreatureSkills(MonsterRegistrar& registrar) {
  registrar.add(10381, darkness);
  registrar.add(10550, pounce);
  registrar.add(10552, hellsBaying);
  registrar.add(10650, acid);
  registrar.add(10652, burrow);
}

}  // namespace vostrel::battle::skills::monster
