// The V-Skills that strengthen the user's side: Keep Cool, Power Ballad, Shadow Shift and Free
// Energy. The user holds each buff a turn longer, as it spends one on the present turn.
#include <string>
#include <vector>

#include "battle/skills/leader_kit.hpp"

namespace vostrel::battle::skills {
namespace {

using leader::LeaderCourse;
using leader::LeaderRun;
using leader::Run;
namespace F = C::EFFECTS::FILTER;

// Passed in pairs to LeaderRun::turns, which chooses between them for each target.
constexpr int kUserTurns = 4;
constexpr int kOtherTurns = 3;
constexpr int kBuffClosingMs = 2000;
constexpr double kPowerBalladHeal = 0.3;  // of the target's maximum hit points

// A named modifier with the buff's turns for that target.
platform::Json modifier(const LeaderRun& run, const Character& target, const char* name,
                        platform::Json fields) {
  // The fields arrive by value, so the additions touch only this copy. A name or duration already
  // among them would be overwritten.
  fields["name"] = name;
  fields["duration"] = run.turns(target, kUserTurns, kOtherTurns);
  return fields;
}

// On every target at once: the beam, the messages one after another, then `last`.
leader::Treatment poweredUp(std::string beam, std::vector<TextCue> messages,
                            void (*last)(const Run& run, Character& target)) {
  // Returns a treatment that owns copies of the beam, messages and `last`, since it runs after
  // this function has returned. Because `last` is a plain function pointer, the lambdas passed in
  // cannot capture anything and must take what they need from the run and the target.
  return [beam, messages, last](const Run& run, Completion treated) {
    leader::forEachTogether(
        run->targets,
        [run, beam, messages, last](Character& target, Completion done) {
          // The empty completion means the beam is not waited for; the messages alone set the
          // pace.
          run->presenter->renderPowerUp(target.getId(), {beam}, {});
          Cues cues;
          for (const TextCue& text : messages) cues.push_back({text});
          // The buff is applied only after the target's last message, and done reports that one
          // target. The target is captured by reference and must live until then.
          presentAll(*run->presenter, target.getId(), std::move(cues), [run, &target, last, done] {
            last(run, target);
            done();
          });
        },
        std::move(treated));
  };
}

// The texts are written by hand beside the numbers: 1.3 is the +30% and 20 the +20. A change to
// one needs the same change in the other.
LeaderCourse keepCool() {
  LeaderCourse course;
  course.name = "KEEP\nCOOL";
  course.color = "yellowDark";
  course.cue = "playAdamLeader";
  course.flashes = leader::flashPair("white", "yellowDark");
  course.treat =
      poweredUp("yellowDark", {{"ATTACK\n+30%", "yellowDark"}, {"PIERCE\n+20", "yellowDark"}},
                [](const Run& run, Character& target) {
                  target.makeDelta(modifier(*run, target, "Keep Cool",
                                            {{"attackFactor", 1.3}, {"piercing", 20}}));
                });
  course.closingMs = kBuffClosingMs;
  return course;
}

// Besides the modifier, each target gets an entry of its own in the results.
LeaderCourse powerBallad() {
  LeaderCourse course;
  course.name = "Power\nBallad";
  course.color = "yellowDark";
  course.cue = "playAstridLeader";
  course.flashes = leader::flashPair("white", "pink");
  course.treat =
      poweredUp("pink", {{"ATTACK\n+20%", "yellowDark"}}, [](const Run& run, Character& target) {
        target.makeDelta(
            modifier(*run, target, "Power Ballad", {{"attackFactor", 1.2}, {"piercing", 20}}));
        DamageEntry heal;
        heal.target = &target;
        // Taken from the maximum, not from what is left: a target with a maximum of 250 is healed
        // by 75 however wounded it is.
        heal.heal = kPowerBalladHeal * target.getHpMax().number();
        run->results->damageList.push_back(std::move(heal));
      });
  course.closingMs = kBuffClosingMs;
  return course;
}

// Changes only modifiers and adds nothing to the damage list. As in keepCool, the message texts
// repeat the values, 1.3 as +30% and 1 as +1.
LeaderCourse shadowShift() {
  LeaderCourse course;
  course.name = "SHADOW\nSHIFT";
  course.color = "cyan";
  course.cue = "playFumaLeader";
  course.flashes = leader::flashPair("white", "cyan");
  course.treat = poweredUp("cyan", {{"DEFENSE\n+30%", "cyan"}, {"MOVE\n+1", "cyan"}},
                           [](const Run& run, Character& target) {
                             target.makeDelta(modifier(*run, target, "Shadow Shift",
                                                       {{"movement", 1}, {"defenseFactor", 1.3}}));
                           });
  course.closingMs = kBuffClosingMs;
  return course;
}

LeaderCourse freeEnergy() {
  LeaderCourse course;
  course.name = "FREE\nENERGY";
  course.color = "yellowDark";
  course.cue = "playNikitaLeader";
  course.flashes = leader::flashPair("white", "yellowDark");
  // Does not go through poweredUp: there is no beam or message here, and the buff is a status
  // rather than a named modifier. Each target's part is finished through whenMade, which turns its
  // done into the callback make expects.
  course.treat = [](const Run& run, Completion treated) {
    leader::forEachTogether(
        run->targets,
        [run](Character& target, Completion done) {
          // A Haste still in force is refused: the turns are not renewed.
          target.make(Status::Haste, {{"duration", run->turns(target, kUserTurns, kOtherTurns)}},
                      leader::whenMade(std::move(done)));
        },
        std::move(treated));
  };
  course.closingMs = kBuffClosingMs;
  return course;
}

}  // namespace

// The course builders are passed as functions, not called here. All four are limited to allies.
void addLeaderBuffs(SkillTable& table, const LeaderSkillServices& services) {
  leader::registerLeaderSkill(table, services, skill_ids::leader(LH::ADAM), F::ALLY, keepCool);
  // This id lies three above the leader's base id, unlike the other three, which use the base
  // itself.
  leader::registerLeaderSkill(table, services, skill_ids::leader(LH::ASTRID) + 3, F::ALLY,
                              powerBallad);
  leader::registerLeaderSkill(table, services, skill_ids::leader(LH::FUMA), F::ALLY, shadowShift);
  leader::registerLeaderSkill(table, services, skill_ids::leader(LH::NIKITA), F::ALLY, freeEnergy);
}

}  // namespace vostrel::battle::skills
