#pragma once
// The game's two random streams, owned by the composition root and lent to whoever draws.
// "rules" takes every draw that changes an outcome (a hit, a drop, an AI's choice), so a seed
// and a play log replay a battle exactly; "cosmetic" takes the rest (flickers, wobbles,
// particles), so a change of look never moves the rules' stream out of step.
#include <cstdint>

#include "core/random.hpp"

namespace vostrel {

struct RandomStreams {
  // The cosmetic stream starts from a different seed, so the two never draw the same sequence;
  // so do the process's own tables (the "random" curve, the wobble), which outlive the root.
  static constexpr std::uint32_t kCosmeticSalt = 0x9e3779b9u;
  static constexpr std::uint32_t kProcessTablesSalt = 0x85ebca6bu;

  explicit RandomStreams(std::uint32_t startSeed)
      : seed(startSeed), rules(startSeed), cosmetic(startSeed ^ kCosmeticSalt) {}

  std::uint32_t processTablesSeed() const { return seed ^ kProcessTablesSalt; }

  const std::uint32_t seed;  // what both started from
  Random rules;
  Random cosmetic;
};

}  // namespace vostrel
