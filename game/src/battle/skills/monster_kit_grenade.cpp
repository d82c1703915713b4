/*
 * Lets a throw through on two records, a mark on the action's results and a flag on the unit, then
 * shows the name and flies the item through callbacks.
 */
#include "battle/skills/monster_kit_grenade.hpp"

#include <string>

namespace vostrel::battle::skills::monster {
namespace {

constexpr int kFlightMs = 600;
// Turned from 30 degrees to -30 on its way.
constexpr double kTurnDegrees = -60;

}  // namespace

bool claimShot(ActionResults& results) {
  if (results.hasMark(ActionMark::Grenade)) return false;
  results.skillMarks.insert(ActionMark::Grenade);
  return true;
}

bool throwGrenade(const Run& run, const Grenade& grenade, Completion launched,
                  Completion arrived) {
  Character& source = *run->source;
  // Both guards are read before either is taken, so a unit refused for its flag leaves the
  // action's mark free for another skill.
  if (run->results->hasMark(ActionMark::Grenade) || hasFlag(source, grenade.thrown)) return false;
  claimShot(*run->results);
  setFlag(source, grenade.thrown);
  cancelHit(*run->results);
  const ProjectileCue item{.image = std::to_string(grenade.itemImage),
                           .turnDegrees = kTurnDegrees,
                           .ms = kFlightMs};
  say(*run, source, run->shows(), colorOf(grenade.colorKey), [run, item, launched, arrived] {
    // `launched` does not wait for the flight; the landing is reported through `arrived`.
    run->presenter->displayProjectile(run->source->getId(), run->target->getId(), item, arrived);
    launched();
  });
  return true;
}

}  // namespace vostrel::battle::skills::monster
