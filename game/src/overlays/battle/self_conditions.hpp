#pragma once
// Whether a unit may use a skill now by the registry's self-conditions: the attack menu and the
// mini-game show a skill whose conditions fail as one that cannot be used.
#include "battle/units/character.hpp"
#include "battle/units/skill_registry.hpp"

namespace vostrel::overlays {

// Each of the entry's `conditions.self` (one condition or a list, C::EFFECTS::CONDITIONS)
// tested on the unit itself, without an action's results; the first that fails is logged as
// "INFO". A skill without an entry or without self-conditions holds.
bool selfConditionsHold(const battle::SkillRegistry& skills, const battle::Character& unit,
                        int skillId);

}  // namespace vostrel::overlays
