#include "particles/particle_curves.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A start at or past its limit stays where it is rather than jumping to the limit.
double risen(double start, double speed, double limit, double seconds) {
  if (speed > 0) return start >= limit ? start : std::min(limit, start + speed * seconds);
  if (speed < 0) return start <= 0 ? start : std::max(0.0, start + speed * seconds);
  return start;
}

}  // namespace

CurveValue valueAt(const RiseAndFall& curve, double start, double ageMs) {
  const bool falls = curve.fallSpeed != 0;
  const double risingMs = falls ? std::min(ageMs, curve.fallDelayMs) : ageMs;
  const double peak = risen(start, curve.riseSpeed, curve.riseLimit, std::max(0.0, risingMs) / 1000);
  if (!falls || ageMs <= curve.fallDelayMs) return CurveValue{peak, false};
  const double value = peak - std::abs(curve.fallSpeed) * (ageMs - curve.fallDelayMs) / 1000;
  if (value <= 0) return CurveValue{0, true};
  return CurveValue{value, false};
}

}  // namespace platform
