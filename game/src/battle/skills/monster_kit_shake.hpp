#pragma once
// Shake entries: the target jolts on its cell as the entry resolves, and the moves a skill
// planned (a rush, a drag, a pull) are carried out with it.
#include <optional>

#include "battle/units/action_results.hpp"
#include "battle/units/character.hpp"

namespace vostrel::battle::skills::monster {

// Appends the entry: the target, its cell at this moment and the moves (none when empty).
DamageEntry& appendShake(ActionResults& results, Character& target,
                         std::optional<Interactions> moves);
// The same entry put first in the damage list, so that its moves resolve before the attack's
// own entry, which stays marked as the attack's.
void prependShake(ActionResults& results, Character& target, std::optional<Interactions> moves);

}  // namespace vostrel::battle::skills::monster
