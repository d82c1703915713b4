// ALICE, a dancer: Shall We Dance (a swap that trips the target), Blade Ballet (blades
// around her) and New World Order (a throw of the target anywhere within reach).
#include "battle/skills/hero_skill_kit.hpp"
#include "battle/skills/hero_spread.hpp"
#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {
namespace {

namespace T = C::EFFECTS::TARGET;
namespace F = C::EFFECTS::FILTER;
namespace R = C::EFFECTS::REACH;
constexpr double kPercent = 100.0;
constexpr int kFlashMs = 100, kRedFlashDelayMs = 50, kPostEffectEndMs = 50;
constexpr int kOrderWaitMs = 500;
constexpr int kSpindleFadeMs = 300;

// Fills in what the dance effects share, leaving the rest of the cue at its defaults. A negative
// scaleX mirrors the sheet, which is how one sheet serves both sides.
SkillEffectCue dance(const char* sheet, double scaleX, double scaleY, double speed,
                     double anchorX = 0.5) {
  SkillEffectCue cue;
  cue.sheet = sheet;
  cue.color = "white";
  cue.scaleX = scaleX;
  cue.scaleY = scaleY;
  cue.speed = speed;
  cue.anchorX = anchorX;
  cue.offsetY = -50;
  return cue;
}

// Swaps places if the target can be moved, and trips it either way. A refused swap still leaves a
// damage entry, only without an interaction, and adds a second message before done.
void shallWeDance(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  banner(presenter, *run->source, "SHALL WE\nDANCE", "red", [&presenter, run, done] {
    Character* target = run->target;
    // Without a target the skill ends after its banner, with nothing added to the results.
    if (!target) return done();
    presenter.playSound("playShallWeDance", {});
    presenter.playSkillEffect(target->getId(), dance("22", -0.75, 0.75, 1), {});
    // Stays empty when the swap is refused, which is what later tells the two endings apart.
    std::optional<Interactions> swap;
    if (run->source->canSwap(*target, true)) swap = run->source->doSwap(*target);
    DamageEntry entry;
    entry.target = target;
    if (swap) entry.interaction = swap;
    run->results->damageList.push_back(std::move(entry));
    // The value is a percentage taken off defence: 25 gives a factor of (100 - 25) / 100 = 0.75.
    target->makeDelta(
        {{"name", "Trip"}, {"duration", 1}, {"defenseFactor", (kPercent - run->value) / kPercent}});
    // Only this flag is needed by the callback, so the list of moves is not captured.
    const bool swapped = swap.has_value();
    presenter.displayMessage(target->getId(), {formatWhole("DEFENSE\n-%d%%", run->v()), "red"},
                             [&presenter, target, swapped, done] {
                               if (swapped) return done();
                               presenter.displayMessage(target->getId(), {"Immovable", "red"},
                                                        done);
                             });
  });
}

void bladeBallet(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  presenter.playSound("playBladeBallet", {});
  banner(presenter, *run->source, "BLADE\nBALLET", "green", [&presenter, run, done] {
    presenter.playSound("playBladeBallet", {});
    const int alice = run->source->getId();
    // Two mirrored pairs, all started together. The second pair is anchored at its edge instead of
    // its middle, so its halves spread to either side of her.
    presenter.playSkillEffect(alice, dance("14", -0.75, 0.75, 1.5), {});
    presenter.playSkillEffect(alice, dance("14", 0.75, 0.75, 1.5), {});
    presenter.playSkillEffect(alice, dance("51", -0.3, 0.5, 0.5, 0), {});
    presenter.playSkillEffect(alice, dance("51", 0.3, 0.75, 0.5, 0), {});
    // Nothing here waits for the blades: damage and done follow as soon as the effects have been
    // started.
    hero::manyDamage(run->target, run->list, run->value, *run->results, {true, std::nullopt});
    done();
  });
}

// White runs from 0 to 100 ms and red from 50 to 150 ms. The same pair opens and closes the cell
// choice in pickAndThrow.
void flashes(UnitPresenter& presenter) {
  presenter.screenFlash({kFlashMs, "white", 0, ""}, {});
  presenter.screenFlash({kFlashMs, "red", kRedFlashDelayMs, ""}, {});
}

std::vector<SpinningImageCue> spindles() {
  constexpr double kAlpha = 0.8;
  // Opposite signs turn the two rings in opposite directions.
  constexpr int kOuterTurnMs = 8000, kInnerTurnMs = -10000;
  return {{"spindle2", 800, "screen", "yellow", kAlpha, kSpindleFadeMs, kOuterTurnMs},
          {"spindle1", 750, "screen", "yellow", kAlpha, kSpindleFadeMs, kInnerTurnMs}};
}

// Throws the target to the cell; the first move teleports it there.
void throwTo(Character& alice, Character& target, Cell to, ActionResults& results) {
  // An empty list means no move took place; the entry is then recorded without an interaction, and
  // front() is not touched.
  Interactions moves = alice.doThrow(target, to.x, to.y);
  DamageEntry entry;
  entry.target = &target;
  if (!moves.empty()) {
    moves.front().teleport = true;
    entry.interaction = std::move(moves);
  }
  results.damageList.push_back(std::move(entry));
}

// A rival throws onto a hazard when one is in reach; a confused Alice anywhere open.
std::optional<Cell> drawThrowCell(Character& alice, int reach, bool rival) {
  AreaQuery query{.range = reach, .empty = true, .excludeSafety = rival};
  std::vector<Cell> cells = alice.areaCells(query);
  // Only the rival's narrower query gets a second try. A confused Alice has already asked for
  // every open cell, so asking again would change nothing.
  if (cells.empty() && rival) {
    query.excludeSafety = false;
    cells = alice.areaCells(query);
  }
  return alice.getRandomMove(cells);  // one rules draw, so a replay lands the same
}

// Lets the player choose the landing cell. The stages are nested so that the pause, the stage
// closing and the choice follow one another, and each callback holds its own copy of the shared
// run. The caller must have checked that the target exists and can be thrown, as it is
// dereferenced here unchecked.
void pickAndThrow(UnitPresenter& presenter, const std::shared_ptr<Run>& run, Completion done) {
  flashes(presenter);
  // The loop plays until it is stopped, so the channel is passed down to the last callback.
  const int channel = presenter.playLoop("playComputer1");
  presenter.pause(kOrderWaitMs, [&presenter, run, channel, done] {
    presenter.closeStage(run->source->getId(), [&presenter, run, channel, done] {
      presenter.startInvertPostEffect(spindles(), {});
      run->source->selectGround(
          run->v(),
          [&presenter, run, channel, done](std::optional<Cell> cell, Character*) {
            // No cell means no throw, but the effect, the sound and the skill must still be ended
            // below.
            if (cell) throwTo(*run->source, *run->target, *cell, *run->results);
            flashes(presenter);
            presenter.endPostEffect(kPostEffectEndMs, {});
            presenter.stopSound(channel);
            done();
          },
          [] {});
    });
  });
}

// Settles first whether a throw is possible, then who chooses the cell. Outside PvP a clear-headed
// Alice leaves it to the player; in PvP, or when confused, the cell is drawn at random and the
// throw happens at once.
void newWorldOrder(UnitPresenter& presenter, SkillCall& call, Completion done) {
  auto run = std::make_shared<Run>(call);
  banner(presenter, *run->source, "NEW WORLD\nORDER", "green", [&presenter, run, done] {
    Character& alice = *run->source;
    Character* target = run->target;
    if (!target || target->isKO()) return done();
    if (!alice.canThrow(*target, true)) {
      // The message is not waited for, unlike the one in shallWeDance.
      presenter.displayMessage(target->getId(), {"Immovable", "red"}, {});
      return done();
    }
    const bool confused = alice.is(Status::Confuse);
    if (!alice.isPvP() && !confused) return pickAndThrow(presenter, run, done);
    // Reaching this line unconfused means PvP, so the last argument marks the rival's draw, which
    // tries for a hazard first.
    const std::optional<Cell> cell = drawThrowCell(alice, run->v(), !confused);
    // With no open cell in reach the skill ends without a throw or a damage entry.
    if (cell) throwTo(alice, *target, *cell, *run->results);
    done();
  });
}

}  // namespace

// Slots 0 to 2 tie each function to its skill id. All three need melee reach; New World Order's
// value limits how far the throw goes, not whom she can grab.
void addAliceSkills(SkillTable& table, const AttackSkillServices& services) {
  const int hero = C::CHARACTERS::HEROES::ALICE;
  registerSkill(table, services, skill_ids::heroAttack(hero, 0),
                heroSpec(T::TARGET, F::NOT_ALLY, R::MELEE), shallWeDance);
  registerSkill(table, services, skill_ids::heroAttack(hero, 1),
                heroSpec(T::ZOC, F::NOT_ALLY, R::MELEE), bladeBallet);
  registerSkill(table, services, skill_ids::heroAttack(hero, 2),
                heroSpec(T::TARGET, F::NOT_ALLY, R::MELEE), newWorldOrder);
}

}  // namespace vostrel::battle::skills
