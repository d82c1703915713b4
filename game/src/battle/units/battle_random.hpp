#pragma once
// A battle's random draws: "rules" for everything that changes an outcome (a civilian's boost,
// a stumbling unit's cell), "cosmetic" for looks; both from the battle's seed.
#include <cstdint>

#include "core/random_streams.hpp"

namespace vostrel::battle {

struct BattleRandom {
  explicit BattleRandom(std::uint32_t battleSeed) : streams(battleSeed) {}

  Random& rules() { return streams.rules; }
  Random& cosmetic() { return streams.cosmetic; }

  RandomStreams streams;
};

}  // namespace vostrel::battle
