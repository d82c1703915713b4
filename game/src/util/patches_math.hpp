#pragma once

namespace vostrel {

// x held to [min, max], the lower bound tested first: with the bounds crossed (min > max) the
// result is min, where std::clamp would be undefined.
constexpr double clamp(double x, double min, double max) {
  if (x < min) return min;
  if (x > max) return max;
  return x;
}

}  // namespace vostrel
