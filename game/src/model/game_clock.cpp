#include "model/game_clock.hpp"

#include <cmath>

namespace vostrel {
namespace {

constexpr double kMsPerSecond = 1000;

}  // namespace

std::int64_t GameClock::getTime() const {
  if (dev_.devTimeMs) return *dev_.devTimeMs;
  const std::int64_t synced = clock_.getTime();
  if (!dev_.devTimeOffsetSeconds) return synced;
  return synced + std::llround(*dev_.devTimeOffsetSeconds * kMsPerSecond);
}

}  // namespace vostrel
