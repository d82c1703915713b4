// The seasonal sweets: the ice-cream monster (a chilling scoop, a frozen chain) and the
// sweethearts' chocolate monster (a confusing heart, a sticky fondue); both multiply when hurt.
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "battle/skills/monster_kit_chain.hpp"
#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {
namespace {

namespace K = C::DAMAGE::KINDS;
constexpr double kHalf = 0.5;
constexpr int kLightMs[] = {100, 200, 300};
constexpr int kMultiplyRange = 1;
constexpr int kFondueTurns = 3, kFondueMovement = -2;
constexpr std::size_t kFrozenLinks = 3;
constexpr int kSnowTurnMs = 1500;

// Three lights from the source to the target at once, each with its own flight time.
void threeLights(const MonsterRun& run, const std::string& color) {
  for (int ms : kLightMs) {
    run.presenter->displayProjectile(run.source->getId(), run.target->getId(),
                                     {.image = "", .color = color, .turnDegrees = 0, .ms = ms}, {});
  }
}

platform::Json forTurns(int turns) { return {{"duration", turns}}; }

void iceCreamScoop(const Run& run, Completion done) {
  cancelHit(*run->results);
  const std::string ice = colorOf("ice");
  say(*run, *run->source, run->shows(), ice, [run, done, ice] {
    sound(*run, "playShadowWalker");
    threeLights(*run, ice);
    // Exactly half, no whole-number step. In before the makers, so that a maker reporting at
    // once cannot close the skill ahead of it.
    appendDamage(*run->results, *run->target, kHalf * run->hitDamage(), K::ICE);
    makeStatus(*run->target, Status::Cold, {}, [run, done] {
      makeStatus(*run->target, Status::Slow, forTurns(1), done);
    });
  });
}

void sweetHeart(const Run& run, Completion done) {
  say(*run, *run->source, run->shows(), colorOf("orange"), [run, done] {
    threeLights(*run, colorOf("pink"));
    makeStatus(*run->target, Status::Confuse, forTurns(1), [run, done] {
      makeStatus(*run->target, Status::Haste, forTurns(1), done);
    });
  });
}

void chocoFondue(const Run& run, Completion done) {
  sound(*run, "playLiquid");
  const std::string orange = colorOf("orange");
  say(*run, *run->source, run->shows(), orange, [run, done, orange] {
    say(*run, *run->target, "Move\n-2", orange, [run, done] {
      run->target->makeDelta(
          {{"name", "Choco Fondue"}, {"duration", kFondueTurns}, {"movement", kFondueMovement}},
          done);
    });
  });
}

// Once a battle, and only with a free cell beside the unit for the copy.
void multiply(const Run& run, Completion done) {
  Character& source = *run->source;
  if (hasFlag(source, UnitFlag::Summon)) return done();
  if (source.emptyCellsWithin(kMultiplyRange).empty()) return done();
  setFlag(source, UnitFlag::Summon);
  run->results->skillMarks.insert(ActionMark::Summon);
  cancelHit(*run->results);
  // A summon made earlier in the action gives way to the copy.
  summon(*run->results, doubleOf(source, true), SummonMode::Replace);
  announce(*run, source, run->shows(), "green", std::move(done));
}

// The target and the units chained to it through zones of control, at most `links` of them.
void frozenDeluxe(const Run& run, Completion done) {
  cancelHit(*run->results);
  dropHold(*run->target);
  const std::vector<Character*> chain = chainFrom(*run->source, *run->target, kFrozenLinks);
  stageChain(*run, chain, [run, done, chain] {
    announce(*run, *run->source, run->shows(), "cyan", [run, done, chain] {
      const double damage = std::ceil(kHalf * run->hitDamage());
      for (Character* unit : chain) {
        DamageEntry entry = extraEntry(*run->results, *unit);
        entry.damage = damage;
        entry.kind = std::string(K::ICE);
        run->results->damageList.push_back(std::move(entry));
      }
      const ChainHop snow{
          .icon = "snow", .turnMs = kSnowTurnMs, .cue = "playIcicleNeedle", .cueOnLast = false};
      hopAlongChain(*run, chain, snow, [run, done] {
        makeStatus(*run->target, Status::Hold, forTurns(1), done);
      });
    });
  });
}

}  // namespace

void addSweetSkills(MonsterRegistrar& registrar) {
  registrar.add(10960, iceCreamScoop);
  registrar.add(10961, multiply);
  registrar.add(10962, frozenDeluxe);
  registrar.add(11280, sweetHeart);
  registrar.add(11281, multiply);
  registrar.add(11282, chocoFondue);
}

}  // namespace vostrel::battle::skills::monster
