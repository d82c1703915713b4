/*
 * Turns the boost counts into a list of kinds, has the factory place a sphere for each, shuffles
 * them and pushes crowded ones apart. The spreading works on the spheres in place, pair by pair,
 * so each push already sees the moves made before it in the same pass.
 */
#include "overlays/battle/minigame/sphere_layout.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/defines_core.hpp"

namespace vostrel::overlays {
namespace {

// The moves of a pair's first and second member along one axis.
struct AxisPush {
  int first = 0, second = 0;
};

// The smaller moves down the axis; on a tie the pair's first moves up.
AxisPush apart(int first, int second) {
  return first < second ? AxisPush{-kSpreadStep, kSpreadStep} : AxisPush{kSpreadStep, -kSpreadStep};
}

void adjustInScreen(battle::BoostSphere& sphere) {
  sphere.x = std::clamp(sphere.x, SpreadBox::kLeft, SpreadBox::kRight);
  sphere.y = std::clamp(sphere.y, SpreadBox::kTop, SpreadBox::kBottom);
}

bool close(const battle::BoostSphere& a, const battle::BoostSphere& b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y) <= kSpreadDistance;
}

}  // namespace

int separatePoints(std::vector<battle::BoostSphere>& spheres) {
  int passes = 0;
  bool moved = true;
  while (moved && passes < kSpreadPasses) {
    moved = false;
    ++passes;
    // Both orders of a pair come up, so one pass can push it twice. Spheres at (200, 150) and
    // (210, 150) go to (198, 152) and (212, 148), then to (196, 154) and (214, 146).
    for (std::size_t i = 0; i < spheres.size(); ++i) {
      for (std::size_t j = 0; j < spheres.size(); ++j) {
        battle::BoostSphere& first = spheres[i];
        battle::BoostSphere& second = spheres[j];
        if (i == j || !close(first, second)) continue;
        const AxisPush x = apart(first.x, second.x);
        const AxisPush y = apart(first.y, second.y);
        first.x += x.first;
        second.x += x.second;
        first.y += y.first;
        second.y += y.second;
        adjustInScreen(first);
        adjustInScreen(second);
        // Set even if the clamp undid the push, so a crowd held at the box's edge can use up all
        // the passes; the cap ends the loop.
        moved = true;
      }
    }
  }
  return passes;
}

std::vector<battle::BoostSphere> layOutSpheres(const std::map<int, int>& totalBoosts,
                                               Random& random) {
  std::vector<int> kinds;
  for (int kind = C::BOOSTS::KINDS::ATTACK; kind <= C::BOOSTS::KINDS::MAX; ++kind) {
    const auto it = totalBoosts.find(kind);
    // Skipping counts below 1 also keeps a negative one from becoming a huge size in the cast
    // below.
    if (it == totalBoosts.end() || it->second <= 0) continue;
    kinds.insert(kinds.end(), static_cast<std::size_t>(it->second), kind);
  }
  std::vector<battle::BoostSphere> spheres = battle::Boosts(kinds).createBoosts(random);
  shuffle(random, spheres);
  separatePoints(spheres);
  return spheres;
}

}  // namespace vostrel::overlays
