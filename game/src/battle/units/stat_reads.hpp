#pragma once
// The unit's stat arithmetic, shared by getStat and the reads that want only its number:
// those (hit points on every knock-out test) run in every movement and AI query.
#include <string_view>

#include "battle/units/status_map.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

// What the statuses add to the stat and multiply it by (StatusMap::terms).
inline StatusTerms statusTerms(const StatusMap& statuses, std::string_view key) {
  return statuses.terms(key);
}

// The stat as stored, or null when it is missing, null or false.
const platform::Json* storedStat(const platform::Json& stats, std::string_view key);

// The items' bonus to the stat, stored under "<stat>Bonus"; as storedStat.
const platform::Json* storedBonus(const platform::Json& stats, std::string_view key);

// What getStat(key, fallback).number() gives, without building its values.
double statNumber(const platform::Json& stats, const StatusMap& statuses, std::string_view key,
                  double fallback);

}  // namespace vostrel::battle
