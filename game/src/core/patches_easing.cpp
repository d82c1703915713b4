#include "core/patches_easing.hpp"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>

#include "platform/log.hpp"

namespace vostrel {
namespace {

constexpr std::string_view kRandomCurve = "random";

// The phase the game's swings were tuned with: it leads by one time unit, so t = 1 is the
// start of the period.
double swingPhase(double t, double tMax) { return 2 * std::numbers::pi * (tMax - t + 1) / tMax; }

}  // namespace

double cosSwing(double t, double tMax, double start, double delta) {
  return start + std::cos(swingPhase(t, tMax)) * delta;
}

double sinSwing(double t, double tMax, double start, double delta) {
  return start + std::sin(swingPhase(t, tMax)) * delta;
}

platform::Easing randomJitter(Random& random) {
  return [&random](double, double, double start, double delta) {
    const long sum = random.integer(0, 100) + random.integer(0, 100) + random.integer(0, 100);
    return start + static_cast<double>(sum) / 3 * delta / 100;
  };
}

bool registerGameEasings(std::uint32_t seed) {
  // The platform has no curve of that name, so finding it means the game named its curves.
  if (platform::findEasing(kRandomCurve) != nullptr) {
    platform::print("WARN", "easings", "registered already: nothing changed");
    return false;
  }
  platform::registerEasing("cos", cosSwing);
  platform::registerEasing("sin", sinSwing);
  // The table keeps the curve for the process, so the curve keeps its generator.
  auto random = std::make_shared<Random>(seed);
  platform::registerEasing(std::string(kRandomCurve),
                           [random, jitter = randomJitter(*random)](double t, double tMax,
                                                                    double start, double delta) {
                             return jitter(t, tMax, start, delta);
                           });
  registerSpringEasing();
  return true;
}

}  // namespace vostrel
