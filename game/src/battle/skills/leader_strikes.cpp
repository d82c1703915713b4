// The V-Skills that strike the other side: Grand Finale, Combinatorial Explosion and Holy Gift
// (which also heals the user's side). They write damage entries; the pipeline resolves them
// once the skill completes.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/skills/leader_kit.hpp"

namespace vostrel::battle::skills {
namespace {

using leader::LeaderCourse;
using leader::Run;
namespace F = C::EFFECTS::FILTER;
namespace K = C::DAMAGE::KINDS;

constexpr double kAllPercent = 100;

// Entries are appended in the order of the calls; nothing is dealt here.
void write(const Run& run, DamageEntry entry) {
  run->results->damageList.push_back(std::move(entry));
}

SheetPlay sheet(const char* id, const char* color) {
  SheetPlay play;
  play.sheet = id;
  play.color = color;
  return play;
}

// Grand Finale: the weak are finished off, the rest lose a quarter of what they have.
constexpr double kFinaleBelow = 0.3;  // of the maximum hit points
constexpr double kFinaleDamage = 999;
constexpr double kBlastRatio = 0.25;
constexpr int kFinaleClosingMs = 1000;

// One entry is written for each target, and the treatment completes in the same call. Messages and
// sheets are started without being waited on; the closing second is the only wait after them.
LeaderCourse grandFinale() {
  LeaderCourse course;
  course.name = "GRAND\nFINALE";
  course.color = "white";
  course.cue = "playAstridLeader";
  course.flashes = leader::flashPair("white", "yellow");
  course.treat = [](const Run& run, Completion treated) {
    for (Character* target : run->targets) {
      DamageEntry entry;
      entry.target = target;
      // The bound itself is not included: a ratio of 0.29 gets the finishing blow, 0.3 gets the
      // blast.
      if (target->getHpRatio() < kFinaleBelow) {
        run->presenter->displayMessage(target->getId(), {"FINALE!", "white"}, {});
        run->presenter->playSheet(target->getId(), sheet("33", "white"), {});
        // The finishing blow is a flat amount with full piercing and lethal; the blast sets a
        // ratio instead, with lethal at 0.
        entry.damage = kFinaleDamage;
        entry.piercing = kAllPercent;
        entry.lethal = kAllPercent;
      } else {
        run->presenter->displayMessage(target->getId(), {"BLAST!", "white"}, {});
        run->presenter->playSheet(target->getId(), sheet("18", "white"), {});
        entry.damageRatio = kBlastRatio;
        entry.lethal = 0;
      }
      write(run, std::move(entry));
    }
    treated();
  };
  course.closingMs = kFinaleClosingMs;
  return course;
}

// Combinatorial Explosion: 4, 8, 16 ... from the weakest up, through any defence.
LeaderCourse combinatorialExplosion() {
  LeaderCourse course;
  course.name = "COMBINATORIAL\nEXPLOSION";
  course.color = "yellow";
  course.cue = "playReiLeaderCharge";
  course.loopDuringName = "playReiLeaderMax";
  course.liftsStage = false;
  course.treat = [](const Run& run, Completion treated) {
    // Sorted as a copy, so the run's own list keeps its order.
    std::vector<Character*> order = run->targets;
    std::ranges::sort(order, [](const Character* a, const Character* b) {
      // Equal hit points are settled by id. Since the run holds each id once, no two targets tie
      // and the order is the same whatever the list's order was.
      if (a->getHp() != b->getHp()) return a->getHp() < b->getHp();
      return a->getId() < b->getId();
    });
    run->presenter->playSound("playReiLeaderExplode", {});
    auto left = std::make_shared<std::size_t>(order.size());
    for (std::size_t n = 0; n < order.size(); ++n) {
      Character* target = order[n];
      // With three targets the powers are 2, 3 and 4, so the weakest takes 4, the next 8 and the
      // strongest 16. The twelfth would take 2^13 = 8192.
      const int power = static_cast<int>(n) + 2;  // the first target, i = 1, shows 2^2
      // The entry is written when the message reports, so the order in the damage list follows the
      // messages. The power was fixed by the sort beforehand and does not depend on that.
      run->presenter->displayMessage(target->getId(), {"2^" + std::to_string(power), "red"},
                                     [run, target, power, left, treated] {
                                       DamageEntry entry;
                                       entry.target = target;
                                       // Gives the power of two exactly, as a double, with no
                                       // integer shift to overflow.
                                       entry.damage = std::ldexp(1.0, power);
                                       entry.lethal = 0;
                                       entry.piercing = kAllPercent;
                                       write(run, std::move(entry));
                                       if (--*left == 0) treated();
                                     });
    }
  };
  return course;
}

// Holy Gift: the user's side healed of every wound, the evil and the undead hurt most.
constexpr double kHolyHeal = 0.3;  // of the maximum hit points
constexpr double kHolyBurnEvil = 0.4;
constexpr double kHolyBurn = 0.1;
constexpr double kSecondLightScale = 1.5;
constexpr int kHolyClosingMs = 2000;

SkillEffectCue holyFire() {
  SkillEffectCue fire;
  fire.sheet = "fire";
  fire.color = "white";
  fire.blendMode = "add";
  return fire;
}

// Works on both sides in one pass: allies get a heal entry, foes a damage entry. As in Grand
// Finale, the effects are not waited on before `treated`.
LeaderCourse holyGift() {
  LeaderCourse course;
  course.name = "HOLY\nGIFT";
  course.color = "white";
  course.cue = "playLazarusLeader";
  course.flashes = leader::flashPair("white", "yellow");
  course.treat = [](const Run& run, Completion treated) {
    for (Character* target : run->targets) {
      DamageEntry entry;
      entry.target = target;
      // The side is tested first, so an evil or undead ally is healed and not burned.
      if (run->allied(*target)) {
        // The same sheet is played twice on the unit, once at its normal size and once at 1.5
        // times on both axes.
        SheetPlay larger = sheet("41", "white");
        larger.scaleX = larger.scaleY = kSecondLightScale;
        run->presenter->playSheet(target->getId(), sheet("41", "white"), {});
        run->presenter->playSheet(target->getId(), larger, {});
        // The heal is reckoned from the maximum, not from what is missing: a unit with a maximum
        // of 200 gets 60, however hurt it is.
        entry.heal = kHolyHeal * target->getHpMax().number();
        entry.kind = std::string(K::SERIOUS);
      } else {
        run->presenter->playSkillEffect(target->getId(), holyFire(), {});
        // Either trait is enough, and having both adds nothing: the ratio is 0.4 for such a foe
        // and 0.1 for any other.
        const bool dark = target->isEvil() || target->is(Status::Undead);
        entry.damageRatio = dark ? kHolyBurnEvil : kHolyBurn;
      }
      write(run, std::move(entry));
    }
    treated();
  };
  course.closingMs = kHolyClosingMs;
  return course;
}

}  // namespace

// Holy Gift takes NOT_OBJECT because it needs the user's side among its targets. The other two
// strike whatever they are given, so they depend on ENEMY to spare allies.
void addLeaderStrikes(SkillTable& table, const LeaderSkillServices& services) {
  leader::registerLeaderSkill(table, services, skill_ids::leader(LH::ASTRID), F::ENEMY,
                              grandFinale);
  leader::registerLeaderSkill(table, services, skill_ids::leader(LH::REI), F::ENEMY,
                              combinatorialExplosion);
  leader::registerLeaderSkill(table, services, skill_ids::leader(LH::LAZARUS), F::NOT_OBJECT,
                              holyGift);
}

}  // namespace vostrel::battle::skills
