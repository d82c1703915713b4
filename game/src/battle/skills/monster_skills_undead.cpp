// The undead: the brain-eater's bleeding bite, the spear that opens the guard and the chain
// saw that knocks its victim back before the hit.
#include "battle/skills/monster_kit_shake.hpp"
#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {
namespace {

constexpr double kSpearDefense = 0.9, kSawDefense = 0.8;
constexpr int kGuardTurns = 1;

// The unnamed Delta that lowers the target's defense for a turn, then its message.
void openGuard(const Run& run, double factor, std::string_view text, Completion done) {
  run->target->makeDelta({{"defenseFactor", factor}, {"duration", kGuardTurns}},
                         [run, text, done] { say(*run, *run->target, text, "green", done); });
}

void brains(const Run& run, Completion done) {
  sound(*run, "playBrains");
  say(*run, *run->source, run->shows(), "red", [run, done] {
    sound(*run, "playBite");
    makeStatus(*run->target, Status::Bloody, {}, done);
  });
}

void spear(const Run& run, Completion done) {
  sound(*run, "playGroan");
  say(*run, *run->source, run->shows(), "red", [run, done] {
    sound(*run, "playStab");
    openGuard(run, kSpearDefense, "DEFENSE\n-10%", done);
  });
}

void chainSaw(const Run& run, Completion done) {
  std::optional<Interactions> rush = forcedMove(*run, Interaction::Rush, *run->target);
  prependShake(*run->results, *run->target, std::move(rush));
  sound(*run, "playChainsaw");
  say(*run, *run->source, run->shows(), "red",
      [run, done] { openGuard(run, kSawDefense, "DEFENSE\n-20%", done); });
}

}  // namespace

void addUndeadSkills(MonsterRegistrar& registrar) {
  registrar.add(10521, brains);
  registrar.add(10530, spear);
  registrar.add(10540, chainSaw);
}

}  // namespace vostrel::battle::skills::monster
