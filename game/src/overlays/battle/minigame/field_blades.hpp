#pragma once
// The blades on the mini-game's field: each drifts in a straight line from its starting place
// for kBladeDriftMs, or until play ends, and spins from entry to exit.
#include <cstddef>
#include <utility>
#include <vector>

#include "battle/units/blade_set.hpp"
#include "overlays/battle/minigame/path_hits.hpp"

namespace vostrel::overlays {

inline constexpr double kBladeDriftMs = 7500;
// The hit circle's radius as a share of the blade picture's side.
inline constexpr double kBladeHitShare = 0.4;

// One frame's turn, in degrees, of a blade of `size` at `rotation` degrees: 750 / size plus the
// sine of the rotation, its degree value taken as radians (about 15, 10 and 7.5 for sizes 50,
// 75 and 100, give or take 1).
double bladeSpin(double rotation, int size);

class FieldBlades {
 public:
  explicit FieldBlades(std::vector<battle::ObstacleSpec> specs) : specs_(std::move(specs)) {
    rotations_.assign(specs_.size(), 0.0);
  }

  // One frame: every blade spins; while drifting the drift runs `deltaMs` further.
  void frame(double deltaMs);
  // Play has ended: the blades stay where they are, still spinning.
  void stopDrift() { drifting_ = false; }

  std::size_t size() const { return specs_.size(); }
  const battle::ObstacleSpec& spec(std::size_t i) const { return specs_.at(i); }
  FieldPoint place(std::size_t i) const;
  double radius(std::size_t i) const { return kBladeHitShare * specs_.at(i).size; }
  double rotation(std::size_t i) const { return rotations_.at(i); }  // degrees

 private:
  std::vector<battle::ObstacleSpec> specs_;
  std::vector<double> rotations_;
  double driftMs_ = 0;
  bool drifting_ = true;
};

}  // namespace vostrel::overlays
