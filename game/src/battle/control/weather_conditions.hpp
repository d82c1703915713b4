#pragma once
// The weather filter of tokens, triggers, story scripts and skill effects: a record whose
// fields ask for a weather state (a positive C::ENVIRONMENT code) or exclude it (the negated
// code); zero and absent fields ask nothing. Also the wave token's goal flags and the chance
// test of a token.
#include <optional>

#include "battle/units/battle_random.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

// True when the conditions are absent, empty or every present field holds for the battle's
// weather (`weatherSpec`: day, dark, moon, weather, temp, wind). The first failing field is
// logged as "INFO" with the battle's value.
bool weatherConditionsMatch(const platform::Json& conditions, const platform::Json& weatherSpec);

// What the wave token's icon shows at a wave: a rush mission's time running out, or a
// survival mission's goal reached.
struct WaveIconFlags {
  bool isLast = false;
  bool isGoal = false;
  bool operator==(const WaveIconFlags&) const = default;
};
// Walks the objectives in order; only RUSH and SURVIVAL objectives with `waves` set a flag.
WaveIconFlags waveIconFlags(const platform::Json& objectives, int wave);

// True without a numeric `random`; else a draw from the rules stream below it.
bool tokenRandomChance(const platform::Json& spec, BattleRandom& rules);

}  // namespace vostrel::battle
