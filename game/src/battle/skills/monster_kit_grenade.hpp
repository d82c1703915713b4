#pragma once
// A marksman's or grenadier's one act of an action, and the grenade's throw: each kind once a
// battle per unit, the ordinary hit dropped for it, the item flown at the target.
#include <string_view>

#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {

// Takes the action's one shot-or-grenade act; false when a skill of the action already took it.
bool claimShot(ActionResults& results);

struct Grenade {
  UnitFlag thrown;             // set once the unit has thrown this kind
  std::string_view colorKey;   // the skill colour of its name
  int itemImage = 0;           // the item flown at the target
};

// The grenade's own guards: the action's act and the unit's flag for this kind. When both
// allow it, takes them, drops the ordinary hit, shows the grenade's name and throws: `launched`
// right after the item leaves, `arrived` when it lands. False, with nothing done, otherwise.
bool throwGrenade(const Run& run, const Grenade& grenade, Completion launched,
                  Completion arrived);

}  // namespace vostrel::battle::skills::monster
