#include "util/spring_easing.hpp"

#include <cmath>

namespace vostrel {

double springCurve(double p, const SpringOptions& o) {
  if (p < o.inflectX) return o.inflectY * std::pow(p / o.inflectX, 4);
  const double outflectX = 1 - o.inflectX, outflectY = 1 - o.inflectY;
  // The elapsed part is multiplied by outflectX, not divided: the curve the game was tuned on.
  return outflectY * (1 - std::pow(2, -o.decay * (p - o.inflectX) * outflectX)) + o.inflectY;
}

platform::Easing springEasing(SpringOptions options) {
  return [options](double t, double tMax, double start, double delta) {
    if (tMax <= 0) return start + delta * springCurve(1, options);
    return start + delta * springCurve(t / tMax, options);
  };
}

void registerSpringEasing() { platform::registerEasing("inOutSpring", springEasing()); }

}  // namespace vostrel
