// The ninja clan with its chain-sickle, chains and shuriken, and the agent's handcuffs.
#include <cmath>

#include "battle/skills/attack_value.hpp"
#include "battle/skills/monster_kit_chain.hpp"

namespace vostrel::battle::skills::monster {
namespace {

constexpr double kSickleShare = 0.5;
constexpr std::size_t kShurikenLinks = 3;
// The n-th link's share is entry n + 2 of the ratio table: 0.5, 0.4 and 0.3.
constexpr int kFirstLinkRatio = 3;
constexpr int kShurikenTurnMs = 500;

void kusariGama(const Run& run, Completion done) {
  cancelHit(*run->results);
  announce(*run, *run->source, run->shows(), "red", [run, done] {
    Character& target = *run->target;
    DamageEntry shake;
    shake.target = &target;
    shake.shakePosition = target.getCell();
    shake.interaction = forcedMove(*run, Interaction::Pull, target);
    run->results->damageList.push_back(std::move(shake));
    appendDamage(*run->results, target, kSickleShare * run->hitDamage());
    done();
  });
}

// A hold of one turn, unless the target is held already.
void chainUp(const Run& run, Completion done) {
  if (run->target->is(Status::Hold)) return done();
  announce(*run, *run->source, run->shows(), "red", [run, done] {
    makeStatus(*run->target, Status::Hold, {{"duration", 1}}, done);
  });
}

void breakGuard(const Run& run, Completion done) {
  if (run->target->isObject()) return done();
  run->target->breakShield(done);
}

// One extra entry per link at its share of the hit; the star hops on after the skill is done.
void flingStar(const Run& run, const std::vector<Character*>& chain, Completion done) {
  for (std::size_t n = 0; n < chain.size(); ++n) {
    const double ratio =
        ratioAt(*run->effect, "damageRatioTable", kFirstLinkRatio + static_cast<int>(n));
    DamageEntry entry = extraEntry(*run->results, *chain[n]);
    entry.damage = std::ceil(run->hitDamage() * ratio);
    run->results->damageList.push_back(std::move(entry));
  }
  hopAlongChain(*run, chain,
                {.icon = "fumaShuriken", .turnMs = kShurikenTurnMs, .cue = "playFumaShuriken"});
  done();
}

void fumaShuriken(const Run& run, Completion done) {
  std::vector<Character*> chain = chainFrom(*run->source, *run->target, kShurikenLinks);
  stageChain(*run, chain, [run, chain, done] {
    announce(*run, *run->source, run->shows(), "cyan",
             [run, chain, done] { flingStar(run, chain, done); });
  });
}

}  // namespace

void addNinjaAgentSkills(MonsterRegistrar& registrar) {
  registrar.add(10740, kusariGama);
  registrar.add(10741, chainUp);
  registrar.add(10792, fumaShuriken);
  registrar.add(11100, chainUp);
  registrar.add(11101, breakGuard);
}

}  // namespace vostrel::battle::skills::monster
