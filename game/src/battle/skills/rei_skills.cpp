// REI, a hacker: Meta Scan (piercing and a broken shield), Copy & Paste (a weak flying copy
// of herself) and Info Overload (a confusion wave).
#include <cmath>

#include "battle/skills/hero_skill_kit.hpp"
#include "battle/skills/hero_spread.hpp"
#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {
namespace {

namespace T = C::EFFECTS::TARGET;
namespace F = C::EFFECTS::FILTER;
namespace R = C::EFFECTS::REACH;
constexpr double kPercent = 100.0;
constexpr int kCopyReach = 1;
// The copy is slower the better the skill: 70 at rank 1, 30 at rank 5.
constexpr int kCopyTopSpeed = 80, kCopySpeedPerRank = 10;

void metaScan(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  presenter.playSound("playScan", {});
  banner(presenter, *run->source, "META\nSCAN", "green", [&presenter, run, done] {
    Character* rei = run->source;
    presenter.displayMessage(rei->getId(), {formatWhole("PIERCE\n+%d", run->v()), "green"},
                             [run, rei, done] {
                               // The delta goes on Rei before the target is looked at, so she
                               // gains the piercing even when there is no target or it is an
                               // object.
                               rei->makeDelta({{"piercing", run->value}, {"duration", 1}});
                               Character* target = run->target;
                               if (!target || target->isObject()) return done();
                               // breakShield takes over done here, so this path must not call it
                               // as well.
                               target->breakShield(done);
                             });
  });
}

// The weak, flying illusion of Rei; placed on `cell`, or by the controller next to her.
SummonRecord copyOf(const Character& rei, double value, int rank, std::optional<Cell> cell,
                    int team) {
  SummonRecord copy;
  copy.charId = rei.state().charId;
  copy.team = team;
  // Without a cell, i and j are left as the record sets them up, which leaves the placing to the
  // controller.
  if (cell) {
    copy.i = cell->x;
    copy.j = cell->y;
  }
  // Health and maximum are scaled separately, so a wounded Rei makes a wounded copy. Both round
  // up: 45 health at value 25 gives 11.25, stored as 12. Speed at rank 3 is 80 - 10 * 3 = 50.
  copy.rest = {
      {"attack", 1},
      {"defense", 1},
      {"health", std::ceil(rei.getHealth().number() * value / kPercent)},
      {"hpMax", std::ceil(rei.getHpMax().number() * value / kPercent)},
      {"speed", kCopyTopSpeed - kCopySpeedPerRank * rank},
      {"statusEffects",
       {{"Flying", {{"duration", false}}},
        {"Illusion", {{"duration", false}}},
        {"Escape", {{"wait", 1}}}}},
  };
  return copy;
}

void summon(UnitPresenter& presenter, Run& run, int rank, std::optional<Cell> cell, int team) {
  // The list is created on first use, so it stays unset when no copy is made; records already in
  // it are kept.
  if (!run.results->summons) run.results->summons.emplace();
  run.results->summons->push_back(copyOf(*run.source, run.value, rank, cell, team));
  presenter.playSound("playWeaponBlade", {});
}

void copyAndPaste(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  const int rank = clampedRank(call.effect);
  presenter.playSound("playSprinkle", {});
  banner(presenter, *run->source, "COPY &\nPASTE", "green", [&presenter, run, rank, done] {
    Character& rei = *run->source;
    const bool rival = rei.isPvP();
    // The cell is picked through selectGround only outside PvP and when Rei is not confused;
    // otherwise the copy is placed without a choice.
    const bool picks = !rival && !rei.is(Status::Confuse);
    // The flags are computed now and captured by value. The callback fetches Rei again through
    // run, which the capture keeps alive.
    presenter.closeStage(rei.getId(), [&presenter, run, rank, rival, picks, done] {
      Character& self = *run->source;
      if (picks) {
        self.selectGround(kCopyReach, [&presenter, run, rank, done](std::optional<Cell> cell,
                                                                   Character*) {
          // A selection that ends without a cell makes no copy, but done is still called.
          if (cell) summon(presenter, *run, rank, cell, C::TEAM::FRIENDLY);
          done();
        });
        // selectGround's callback now owns done; falling through would summon a second copy and
        // finish twice.
        return;
      }
      // Only whether a cell is open counts: the controller places a copy without one.
      if (self.areaCells({.range = kCopyReach, .empty = true}).empty()) return done();
      // No cell is passed on. In PvP the copy joins HERO2, otherwise the friendly team.
      summon(presenter, *run, rank, std::nullopt, rival ? C::TEAM::HERO2 : C::TEAM::FRIENDLY);
      done();
    });
  });
}

void infoOverload(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  presenter.playSound("playDistortedV", {});
  // The Run has to be captured, since its target, list and value are read only once the banner is
  // over. done is handed on to manyMakeStatus instead of being called here.
  banner(presenter, *run->source, "INFO\nOVERLOAD", "green", [run, done] {
    hero::manyMakeStatus(Status::Confuse, run->target, run->list, run->value, {{"duration", 1}},
                         done);
  });
}

}  // namespace

// Copy & Paste is registered with target SELF because its handler never reads a target and finds
// the cell itself. The two scans act on run->target, and Info Overload on run->list too.
void addReiSkills(SkillTable& table, const AttackSkillServices& services) {
  const int hero = C::CHARACTERS::HEROES::REI;
  registerSkill(table, services, skill_ids::heroAttack(hero, 0),
                heroSpec(T::SPLASH, F::NOT_ALLY, R::ANY), metaScan);
  registerSkill(table, services, skill_ids::heroAttack(hero, 1),
                heroSpec(T::SELF, F::NONE, R::ANY), copyAndPaste);
  registerSkill(table, services, skill_ids::heroAttack(hero, 2),
                heroSpec(T::SPLASH, F::ENEMY, R::ANY), infoOverload);
}

}  // namespace vostrel::battle::skills
