// FUMA, a ninja: Sneak Attack (a blow that fells a flat-footed foe), Slash & Run (a dash away
// after the blow) and Shuriken (a star that jumps from foe to foe).
#include <algorithm>
#include <cmath>

#include "battle/skills/hero_skill_kit.hpp"
#include "battle/skills/hero_spread.hpp"
#include "battle/skills/monster_kit_chain.hpp"
#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {
namespace {

namespace T = C::EFFECTS::TARGET;
namespace F = C::EFFECTS::FILTER;
namespace R = C::EFFECTS::REACH;
constexpr double kPercent = 100.0;
constexpr int kStarTurnMs = 500;
constexpr int kDashWaitMs = 500;

// The banner's completion does the work, so the call's parts are kept in a shared Run that the
// later steps hold alive. The extra blow comes on top of the attack's own damage: with an attack
// of 25 and V 30 it is ceil(7.5) = 8.
void sneakAttack(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  presenter.playSound("playAssassin", {});
  banner(presenter, *run->source, "SNEAK\nATTACK", "purple", [&presenter, run, done] {
    Character* target = run->target;
    if (!target) return done();
    DamageEntry entry = extraEntry(*run->results, *target);
    entry.damage = std::ceil(run->attackDamage() * run->value / kPercent);
    run->results->damageList.push_back(std::move(entry));
    // The extra entry is already queued here, so a fallen or alert target ends the skill with the
    // damage kept and without Prone.
    if (target->isKO()) return done();
    if (!target->isFlatFooted(*run->source)) return done();
    // From here the status carries `done`: the message ends, Prone is made, and afterStatus
    // completes the skill.
    presenter.displayMessage(target->getId(), {"SURPRISED!", "purple"}, [target, done] {
      target->make(Status::Prone, afterStatus(done));
    });
  });
}

// The ninja throws himself to the cell: the moves of a dash.
DamageEntry dashEntry(Character& ninja, Character& holder, Cell to) {
  // `holder` is the unit the entry is filed under, which is the attack's target for a picked cell
  // and the ninja himself for a drawn one. The moves are the ninja's in both cases, and the entry
  // carries no damage.
  DamageEntry entry;
  entry.target = &holder;
  Interactions moves = ninja.doThrow(ninja, to.x, to.y);
  if (!moves.empty()) entry.interaction = std::move(moves);  // his own cell: he stays
  return entry;
}

// After the banner and a short wait the dash takes one of two ways: a picked cell outside PvP, or
// a random one for PvP and for a confused ninja. Each way completes exactly once.
void slashAndRun(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  banner(presenter, *run->source, "SLASH\n& RUN", "cyan", [&presenter, run, done] {
    presenter.pause(kDashWaitMs, [&presenter, run, done] {
      Character& ninja = *run->source;
      // The whole part of V is the reach in cells, so 3.7 gives 3.
      const int reach = run->v();
      const bool confused = ninja.is(Status::Confuse);
      if (!ninja.isPvP() && !confused) {
        // The pick starts only in the completion of closing the stage.
        presenter.closeStage(ninja.getId(), [&presenter, run, reach, done] {
          run->source->selectGroundWithSelf(
              reach, [&presenter, run, done](std::optional<Cell> cell, Character*) {
                if (cell && run->target) {
                  run->results->damageList.push_back(dashEntry(*run->source, *run->target, *cell));
                  presenter.playSound("playWeaponBlade", {});
                }
                done();
              });
        });
        // The picker completes the skill by itself; falling through would draw a random cell as
        // well and run `done` twice.
        return;
      }
      // A rival keeps off the hazards; a confused ninja dashes anywhere open.
      AreaQuery query{.range = reach, .empty = true};
      if (!confused) query.excludeHole = query.excludeFire = query.excludeSmoke = true;
      const std::optional<Cell> cell = ninja.getRandomMove(ninja.areaCells(query));  // one draw
      if (cell) run->results->damageList.push_back(dashEntry(ninja, ninja, *cell));
      done();
    });
  });
}

// Builds the chain of foes, gives each link its ratio, stages the units, then queues the damage
// once the banner is done.
void shuriken(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  const int rank = clampedRank(call.effect);
  if (!run->target) return done();
  // The target opens the chain, so the search sees it as taken and cannot add it again.
  std::vector<Character*> chain{run->target};
  hero::searchZocCharacter(*run->target, chain);
  // The ratios are read up to entry 5 + L - rank, so the links stay within the rank.
  const auto links = static_cast<std::size_t>(std::clamp(std::min(run->v(), rank), 1, 5));
  // The search gathers the full chain and the cut comes afterwards. The size can only shrink here,
  // as growing would fill the chain with null units.
  chain.resize(std::min(chain.size(), links));
  std::vector<double> ratios;
  for (std::size_t n = 1; n <= chain.size(); ++n) {
    // At rank 3 with three links this reads entries 3, 4 and 5; rank 5 begins at entry 1, so a
    // higher rank starts on a larger ratio.
    ratios.push_back(ratioAt(call.effect, "damageRatioTable",
                             kMaxRank + 1 - rank + static_cast<int>(n) - 1));
  }
  std::vector<int> staged;
  for (const Character* u : chain) staged.push_back(u->getId());
  presenter.putOnStage(run->source->getId(), staged, [&presenter, run, chain, ratios, done] {
    banner(presenter, *run->source, "FUMA\nSHURIKEN", "cyan", [&presenter, run, chain, ratios,
                                                               done] {
      // The first link is the primary target, which gets this entry besides the attack's own. An
      // attack of 25 at ratio 0.5 gives ceil(12.5) = 13.
      for (std::size_t n = 0; n < chain.size(); ++n) {
        DamageEntry entry = extraEntry(*run->results, *chain[n]);
        entry.damage = std::ceil(run->attackDamage() * ratios[n]);
        run->results->damageList.push_back(std::move(entry));
      }
      // The hop takes no completion, so the end of the skill does not hang on the animation.
      monster::hopAlongChain(presenter, run->source->getId(), chain,
                             {.icon = "fumaShuriken", .turnMs = kStarTurnMs,
                              .cue = "playFumaShuriken"});
      done();  // before the star lands
    });
  });
}

}  // namespace

void addFumaSkills(SkillTable& table, const AttackSkillServices& services) {
  const int hero = C::CHARACTERS::HEROES::FUMA;
  registerSkill(table, services, skill_ids::heroAttack(hero, 0),
                heroSpec(T::TARGET, F::ENEMY, R::ANY), sneakAttack);
  platform::Json dashSpec = heroSpec(T::TARGET, F::NOT_ALLY, R::MELEE);
  dashSpec["conditions"]["self"] = C::EFFECTS::CONDITIONS::NOT_PRONE;
  registerSkill(table, services, skill_ids::heroAttack(hero, 1), std::move(dashSpec), slashAndRun);
  platform::Json starSpec = heroSpec(T::TARGET, F::NOT_ALLY, R::ANY);
  // Read back by shuriken through ratioAt; it must hold an entry for every rank and link, five in
  // all.
  starSpec["damageRatioTable"] = {0.7, 0.6, 0.5, 0.4, 0.3};
  registerSkill(table, services, skill_ids::heroAttack(hero, 2), std::move(starSpec), shuriken);
}

}  // namespace vostrel::battle::skills
