// The draining flier, the fire-breather, and the strike-and-return of fliers and ninja.
#include <cmath>

#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {
namespace {


void drain(const Run& run, Completion done) {
  sound(*run, "playBite");
  announce(*run, *run->source, run->shows(), "magenta", [run, done] {
    Character& source = *run->source;
    Character& target = *run->target;
    drainTarget(*run);
    run->presenter->tintOutline(target.getId(), "red");
    threeDarts(*run, target, source, {.color = "red"}, [run, done] {
      run->presenter->restoreOutline(run->target->getId());
      done();
    });
  });
}

void flames(const Run& run, Completion done) {
  announce(*run, *run->source, run->shows(), "orangeRed",
           [run, done] { makeStatus(*run->target, Status::Burn, {}, done); });
}

// The unit strikes and goes back to the cell its turn began on; one that has not moved stays.
void strikeAndReturn(const Run& run, Completion done) {
  const UnitState& state = run->source->state();
  if (!state.preI || !state.preJ) return done();
  if (state.i == state.preI && state.j == state.preJ) return done();
  announce(*run, *run->source, run->shows(), "red", [run, done] {
    Character& source = *run->source;
    const UnitState& back = source.state();
    // A blocked line stops the unit short, with its collision damage.
    appendMove(*run->results, source, source.doThrow(source, *back.preI, *back.preJ));
    done();
  });
}

}  // namespace

void addFlierSkills(MonsterRegistrar& registrar) {
  registrar.add(10800, drain);
  registrar.add(10811, flames);
  registrar.add(10802, strikeAndReturn);
  registrar.add(10790, strikeAndReturn);
}

}  // namespace vostrel::battle::skills::monster
