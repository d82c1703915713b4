#pragma once
// The value an attack skill reads for its rank. The rank may come from a danger rating
// (0 to 7) rather than a learned rank, so it is held to the ranks the values list covers.
#include "battle/units/effect.hpp"

namespace vostrel::battle::skills {

inline constexpr int kMaxRank = 5;

// The rank held to 1..5 and to the length of `values` (1 when the list is empty).
int clampedRank(const Effect& effect);
// `values` at the clamped rank; 0 when the effect has no values.
double skillValue(const Effect& effect);
// Entry `at` (1-based) of a fixed ratio list of the effect, held to the list; 0 without one.
double ratioAt(const Effect& effect, const char* table, int at);

}  // namespace vostrel::battle::skills
