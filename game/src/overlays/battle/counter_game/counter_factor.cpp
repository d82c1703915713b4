/*
 * Turns an attack's factor into a stepped reach, and a tap's distance within that reach into a
 * percentage that falls in a straight line.
 */
#include "overlays/battle/counter_game/counter_factor.hpp"

#include <algorithm>
#include <cmath>

namespace vostrel::overlays {
namespace {

constexpr int kPercentStep = 5;
constexpr int kLeastPercent = 5;
constexpr int kMostBlock = 50;
constexpr int kMostPierce = 25;
// The fall-off starts this far out: below the perfect distance for a block, at it for a pierce.
constexpr double kBlockOrigin = 3;

int upToStep(double percent) {
  const int whole = static_cast<int>(std::floor(percent));
  return (whole + kPercentStep - 1) / kPercentStep * kPercentStep;
}

}  // namespace

// Relies on kFactorSteps ascending, as the last step that fits wins: 165 gives 160.
int stepFactor(double factor) {
  const double limited = std::clamp(factor, kLeastFactor, kMostFactor);
  double stepped = kLeastFactor;
  for (const double step : kFactorSteps) {
    if (step <= limited) stepped = step;
  }
  return static_cast<int>(stepped);
}

int blockImageCount(int steppedFactor) {
  int count = 1;
  for (const double step : kFactorSteps) {
    if (step <= steppedFactor) ++count;
  }
  return count;
}

// Expects a factor from stepFactor: its minimum of 35 keeps the divisor above zero. A block at d =
// 40 with K = 100 has r = 37 / 97, about 0.38, so 50 - 19.07 = 30.93 scores 30. At d = K the line
// reaches 0 and the clamp gives 5.
int scorePercent(CounterMode mode, double d, int steppedFactor) {
  const bool defence = mode == CounterMode::Defence;
  const double origin = defence ? kBlockOrigin : kPerfectAttack;
  const int most = defence ? kMostBlock : kMostPierce;
  const double r = (d - origin) / (steppedFactor - origin);
  return std::clamp(upToStep(most - most * r), kLeastPercent, most);
}

}  // namespace vostrel::overlays
