// The winter-holiday revellers: the eggnog that leaves both drinkers dizzy, the judge of
// naughty and nice, the mistletoe and the deafening bells.
#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {
namespace {

namespace K = C::DAMAGE::KINDS;
constexpr int kNoggedTurns = 2;
constexpr int kNiceEffect = 33, kNaughtyEffect = 18;
constexpr double kJudgeScale = 0.8, kJudgeAnchorY = 0.7, kNaughtyAnchorX = 0.4;
constexpr double kNiceDefense = 1.2, kNaughtyDefense = 0.8;
constexpr int kJudgedTurns = 2;
constexpr double kNaughtyShare = 0.25;  // of the target's current hit points, as light wounds

// Builds the options object the statuses here take: forTurns(2) is {"duration": 2}.
platform::Json forTurns(int turns) { return {{"duration", turns}}; }

// Both drinkers end up Dizzy, the source for two turns and the target for one. The ordinary hit is
// not cancelled.
void eggNoggin(const Run& run, Completion done) {
  // A dizzy target starts afresh.
  if (run->target->is(Status::Dizzy)) run->target->remove(Status::Dizzy);
  announce(*run, *run->source, run->shows(), "yellow", [run, done] {
    sound(*run, "playCuckoo");
    // No completion is passed for the source's own status; the target's status, made next, is the
    // one that ends the skill.
    makeStatus(*run->source, Status::Dizzy, forTurns(kNoggedTurns), {});
    makeStatus(*run->target, Status::Dizzy, forTurns(1), done);
  });
}

// The shared ending of both verdicts. The effect starts and is not waited for; then the verdict
// text, the defence change and the defence text follow one another, each started by the one
// before, and done comes after the last.
void judge(const Run& run, const EffectCue& look, const TextCue& verdict,
           const TextCue& defence, double defenseFactor, Completion done) {
  Character& target = *run->target;
  run->presenter->displayEffect(target.getId(), look, {});
  // defence is copied into the callback: the caller passes temporaries, which are gone by the time
  // the text has finished.
  say(*run, target, verdict.text, verdict.color, [run, defence, defenseFactor, done] {
    run->target->makeDelta({{"defenseFactor", defenseFactor}, {"duration", kJudgedTurns}},
                           [run, defence, done] {
                             say(*run, *run->target, defence.text, defence.color, done);
                           });
  });
}

void naughtyNice(const Run& run, Completion done) {
  announce(*run, *run->source, run->shows(), "yellow", [run, done] {
    sound(*run, "playsantaGrem");
    EffectCue look;
    look.scaleX = look.scaleY = kJudgeScale;
    look.anchorY = kJudgeAnchorY;
    // A single kill is enough to be naughty. With none, defence is multiplied by 1.2 for two
    // turns; with one or more, by 0.8, along with the wounds below. The texts repeat these factors
    // by hand, so change them together.
    if (run->target->state().battleStats.totalKills == 0) {
      look.effect = kNiceEffect;
      look.color = "red";
      judge(run, look, {"NICE!", "green"}, {"DEF+20%", "green"}, kNiceDefense, done);
      return;
    }
    look.effect = kNaughtyEffect;
    look.color = "green";
    look.anchorX = kNaughtyAnchorX;
    // appendRatio returns the entry it added, which lets lethal be set on it here. The entry is in
    // the results before the verdict is staged.
    appendRatio(*run->results, *run->target, kNaughtyShare).lethal = 0;
    judge(run, look, {"NAUGHTY!", "red"}, {"DEF-20%", "red"}, kNaughtyDefense, done);
  });
}

void slayBells(const Run& run, Completion done) {
  cancelHit(*run->results);
  sound(*run, "playSleighBell");
  const std::string sonic = colorOf("sonic");
  say(*run, *run->source, run->shows(), sonic, [run, done, sonic] {
    // The other units are deafened first with no completions; the target is left out so that it
    // gets its status and text once, in the step that ends the skill.
    for (Character* unit : run->list) {
      if (unit == run->target) continue;
      makeStatus(*unit, Status::SonicWeak, forTurns(1), {});
      announce(*run, *unit, "DEAF", sonic);
    }
    announce(*run, *run->target, "DEAF", sonic, [run, done] {
      Character& target = *run->target;
      // The last damage aimed at the target, cancelled or not: the ordinary hit's, unless a
      // later skill of the action added one.
      double damage = 0;
      // Each match overwrites the one before, so entries of 12 and then 7 on the target give 7.
      // Entries without a damage value are passed over, and with no match at all a sonic entry of
      // 0 is still added.
      for (const DamageEntry& entry : run->results->damageList) {
        if (entry.target == &target && entry.damage) damage = *entry.damage;
      }
      appendDamage(*run->results, target, damage, K::SONIC);
      makeStatus(target, Status::SonicWeak, forTurns(1), done);
    });
  });
}

// Adds Confuse for one turn on top of the ordinary hit, with the text shown over the target rather
// than the source.
void mistletoe(const Run& run, Completion done) {
  sound(*run, "playKissPop");
  announce(*run, *run->target, run->shows(), "purple",
           [run, done] { makeStatus(*run->target, Status::Confuse, forTurns(1), done); });
}

}  // namespace

void addRevellerSkills(MonsterRegistrar& registrar) {
  registrar.add(10890, eggNoggin);
  registrar.add(10891, naughtyNice);
  registrar.add(10911, mistletoe);
  registrar.add(10920, slayBells);
}

}  // namespace vostrel::battle::skills::monster
