/*
 * Builds damage entries that hold a target's current cell and its planned moves, and adds them at
 * either end of an action's damage list.
 */
#include "battle/skills/monster_kit_shake.hpp"

namespace vostrel::battle::skills::monster {
namespace {

DamageEntry shakeOf(Character& target, std::optional<Interactions> moves) {
  DamageEntry entry;
  entry.target = &target;
  entry.shakePosition = target.getCell();
  entry.interaction = std::move(moves);
  return entry;
}

}  // namespace

DamageEntry& appendShake(ActionResults& results, Character& target,
                         std::optional<Interactions> moves) {
  results.damageList.push_back(shakeOf(target, std::move(moves)));
  return results.damageList.back();
}

void prependShake(ActionResults& results, Character& target, std::optional<Interactions> moves) {
  results.damageList.insert(results.damageList.begin(), shakeOf(target, std::move(moves)));
  // The insertion pushed the attack's entry one place back, so its stored position must follow: 0
  // becomes 1. Without a stored position there is nothing to correct.
  if (results.originalDamage) ++*results.originalDamage;
}

}  // namespace vostrel::battle::skills::monster
