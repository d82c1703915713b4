/*
 * Picks at most one status; heat is tested first, so when both sides match the answer is Hot.
 */
#include "battle/control/token_temperature.hpp"

namespace vostrel::battle {

std::optional<Status> temperatureStatus(const WeatherFlags& flags, bool fireWeak, bool iceWeak) {
  if (flags.isHot || (flags.isWarm && fireWeak)) return Status::Hot;
  if (flags.isFreezing || (flags.isCold && iceWeak)) return Status::Cold;
  return std::nullopt;
}

}  // namespace vostrel::battle
