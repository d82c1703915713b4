#pragma once
// A set-up token's JSON record read into the typed spec its unit or board effect is built
// from. Fields of the wrong type are left out (the unit's or kind's default applies); every
// field a unit does not read stays in the spec's `rest`.
#include "battle/rules/board_effect_spec.hpp"
#include "battle/units/token_spec.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

TokenSpec readTokenSpec(const platform::Json& record);
BoardEffectSpec readBoardEffectSpec(const platform::Json& record);

// An `id` that is present but not a whole number of at least 0.
bool hasMalformedId(const platform::Json& record);

}  // namespace vostrel::battle
