#pragma once
// The boost chains of the attack mini-game, shared by the mini-game and the AI's simulated
// one: the bonus of one touch by the length of its chain, and the spheres a unit's boost
// totals give, placed on the content area.
#include <array>
#include <vector>

#include "core/random.hpp"

namespace vostrel::battle {

// The bonus of the touch that makes a chain of `chain` touches of one kind: 0 for none, 10 for
// the first, 5 more for each further touch up to 50 at nine, and 50 beyond.
int calcBonus(int chain);

struct BoostSphere {
  int x = 0, y = 0;  // content coordinates
  int id = 0;        // C::BOOSTS::KINDS
  bool operator==(const BoostSphere&) const = default;
};

// The content area the spheres are placed on, and how far they keep from its edges.
struct SphereArea {
  static constexpr int kSideMargin = 50;
  static constexpr int kTopMargin = 100;
  int width = 480;
  int height = 320;
};

class Boosts {
 public:
  static constexpr int kKinds = 4;  // C::BOOSTS::KINDS ATTACK .. SPEED

  // One entry per sphere, each a boost kind 1 to 4; other kinds are left out.
  explicit Boosts(const std::vector<int>& extraBoosts);

  // The spheres, grouped by kind in ascending order; positions drawn from `random`
  // (the battle's cosmetic stream: where a sphere lies changes no outcome).
  std::vector<BoostSphere> createBoosts(Random& random, SphereArea area = {}) const;
  int count(int kind) const;

 private:
  std::array<int, kKinds> boostsNum_{};
};

}  // namespace vostrel::battle
