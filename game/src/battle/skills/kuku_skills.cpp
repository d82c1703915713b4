// KUKU, a beast: Hug Bear (a hold that crushes), Go Wild (a berserk rage) and Bear the Pain
// (a bleeding wound).
#include <string>

#include "battle/skills/hero_skill_kit.hpp"
#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {
namespace {

namespace T = C::EFFECTS::TARGET;
namespace F = C::EFFECTS::FILTER;
namespace R = C::EFFECTS::REACH;
constexpr double kPercent = 100.0;
// bearThePain also writes this amount by hand in its "MOVE\n-2" message, so the two have to change
// together.
constexpr int kWoundedMovement = -2;

// The first use on a target lowers its defense and holds it; a use on a target already held
// crushes instead, giving Kuku piercing. The shared Run is captured by the banner's callback, so
// its values are still there when the banner has gone. Without a target the skill completes after
// the banner with no effect.
void hugBear(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  presenter.playSound("playGroan1", {});
  banner(presenter, *run->source, "HUG\nBEAR", "red", [&presenter, run, done] {
    Character* target = run->target;
    Character* kuku = run->source;
    if (!target) return done();
    const double value = run->value;
    const std::string shown = std::to_string(run->v());
    presenter.displayMessage(
        target->getId(), {"DEFENSE\n-" + shown, "red"},
        [&presenter, target, kuku, value, shown, done] {
          // A value of 20 gives (100 - 20) / 100 = 0.8, matching the "-20" just shown. This
          // happens in both cases, before the hold is looked at.
          target->makeDelta({{"defenseFactor", (kPercent - value) / kPercent}, {"duration", 1}});
          // Hold is tested before it is made, so one use either holds or crushes and cannot do
          // both. On this branch the status completion ends the skill, hence the early return.
          if (!target->is(Status::Hold)) {
            // Held until something ends it.
            target->make(Status::Hold, {{"duration", false}, {"sourceId", kuku->getId()}},
                         afterStatus(done));
            return;
          }
          presenter.displayMessage(
              target->getId(), {"CRUSH!", "red"}, [&presenter, kuku, value, shown, done] {
                presenter.displayMessage(kuku->getId(), {"PIERCE\n+" + shown, "red"},
                                         [kuku, value, done] {
                                           kuku->makeDelta({{"piercing", value}, {"duration", 0}});
                                           done();
                                         });
              });
        });
  });
}

// The rage around Kuku: a beam as tall as he is and two flames.
std::vector<SkillEffectCue> rage(const Character& kuku) {
  // A missing or non-numeric height counts as 0, which still leaves a beam of scale (0.3 + 0) / 2
  // = 0.15. A height of 1.7 gives 1.0.
  const platform::Json& stats = kuku.state().stats;
  const auto height = stats.find("height");
  const double tall = height != stats.end() && height->is_number() ? height->get<double>() : 0;
  SkillEffectCue beam;
  beam.sheet = "38";
  beam.color = "red";
  beam.scaleX = 0.5;
  beam.scaleY = (0.3 + tall) / 2;
  beam.anchorY = 0.8;
  SkillEffectCue back;
  back.sheet = "muzzle";
  back.color = "red";
  back.behind = true;
  back.alpha = 0.5;
  back.anchorX = 0.8;
  back.scaleX = 0.8;
  back.scaleY = 0.6;
  back.rotation = 90;
  back.loops = 2;
  back.speed = 0.35;
  SkillEffectCue front;
  front.sheet = "muzzle";
  front.blendMode = "screen";
  front.color = "red";
  front.scaleX = 0.4;
  front.scaleY = -0.5;
  front.anchorX = 0.8;
  front.rotation = 90;
  front.loops = 3;
  front.speed = 0.7;
  front.alpha = 0.5;
  return {beam, back, front};
}

// Acts on Kuku himself, so the run's target is neither read nor checked. The sounds, outline and
// effects are started without being waited for; only the Berserk status leads to done.
void goWild(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  presenter.playSound("playRoar1", {});
  banner(presenter, *run->source, "GO\nWILD", "red", [&presenter, run, done] {
    Character* kuku = run->source;
    const int id = kuku->getId();
    presenter.playSound("playCharge", {});
    presenter.tintOutline(id, "red");
    for (const SkillEffectCue& cue : rage(*kuku)) {
      // Each of the three effects restores the outline when it ends. The callback holds the unit's
      // id rather than a pointer to it.
      presenter.playSkillEffect(id, cue, [&presenter, id] { presenter.restoreOutline(id); });
    }
    // Removing first lets the new level replace a rage Kuku already has.
    kuku->remove(Status::Berserk);
    // The level is the run's value for this use, so the rage grows with the skill.
    kuku->make(Status::Berserk, {{"berserkLevel", run->v()}}, afterStatus(done));
  });
}

// The wound is queued first, then the movement penalty is applied, and Dizzy, Bloody and the
// message follow one from the other's completion. Done is handed to the message, so the skill ends
// when that is over.
void bearThePain(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  presenter.playSound("playStab", {});
  banner(presenter, *run->source, "BEAR\nTHE PAIN", "green", [&presenter, run, done] {
    Character* target = run->target;
    if (!target) return done();
    DamageEntry wound;  // that share of what the target has left
    wound.target = target;
    // A value of 25 becomes a ratio of 0.25. The entry sets a ratio and no fixed damage, so the
    // loss depends on the target.
    wound.damageRatio = run->value / kPercent;
    run->results->damageList.push_back(std::move(wound));
    target->makeDelta({{"name", "Wounded"}, {"duration", 1}, {"movement", kWoundedMovement}});
    // The reported status change is ignored, so Bloody and the message do not depend on Dizzy
    // having been accepted.
    target->make(Status::Dizzy, {{"duration", 1}}, [&presenter, target, done](auto) {
      target->make(Status::Bloody, [&presenter, target, done](auto) {
        presenter.displayMessage(target->getId(), {"MOVE\n-2", "red"}, done);
      });
    });
  });
}

}  // namespace

// The last argument of heroAttack numbers the hero's attacks from 0. The first two accept anyone
// who is not an ally, while the third is limited to enemies.
void addKukuSkills(SkillTable& table, const AttackSkillServices& services) {
  const int hero = C::CHARACTERS::HEROES::KUKU;
  registerSkill(table, services, skill_ids::heroAttack(hero, 0),
                heroSpec(T::TARGET, F::NOT_ALLY, R::ANY), hugBear);
  registerSkill(table, services, skill_ids::heroAttack(hero, 1),
                heroSpec(T::TARGET, F::NOT_ALLY, R::ANY), goWild);
  registerSkill(table, services, skill_ids::heroAttack(hero, 2),
                heroSpec(T::TARGET, F::ENEMY, R::ANY), bearThePain);
}

}  // namespace vostrel::battle::skills
