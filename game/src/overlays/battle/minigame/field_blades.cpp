/*
 * Turns each blade by its own spin and advances one drift clock shared by them all, from which
 * place() works out every position afresh.
 */
#include "overlays/battle/minigame/field_blades.hpp"

#include <algorithm>
#include <cmath>

namespace vostrel::overlays {
namespace {

constexpr double kSpinTimesSize = 10 * 75;

}  // namespace

double bladeSpin(double rotation, int size) {
  return kSpinTimesSize / size + std::sin(rotation);
}

void FieldBlades::frame(double deltaMs) {
  for (std::size_t i = 0; i < specs_.size(); ++i) {
    rotations_[i] += bladeSpin(rotations_[i], specs_[i].size);
  }
  // The clock never runs backwards, and its cap holds the blades at their journey's end.
  if (drifting_) driftMs_ = std::min(kBladeDriftMs, driftMs_ + std::max(deltaMs, 0.0));
}

FieldPoint FieldBlades::place(std::size_t i) const {
  const battle::ObstacleSpec& blade = specs_.at(i);
  // From x 100 with distanceX 60, a blade is at 130 after 3750 ms.
  return {blade.x + blade.distanceX * driftMs_ / kBladeDriftMs,
          blade.y + blade.distanceY * driftMs_ / kBladeDriftMs};
}

}  // namespace vostrel::overlays
