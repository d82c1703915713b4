#pragma once
// A mini-game play of known boosts, skills and blades, its spheres parked where a test puts
// them, and the finger moves and taps that drive it.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/defines_core.hpp"
#include "core/random.hpp"
#include "overlays/battle/minigame/minigame_play.hpp"

namespace vostrel::testing {

using overlays::FieldPoint;
using overlays::FingerPhase;
using overlays::MinigamePlay;
using overlays::MinigameSetup;

inline constexpr int A = C::BOOSTS::KINDS::ATTACK;
inline constexpr int D = C::BOOSTS::KINDS::DEFENSE;
inline constexpr int H = C::BOOSTS::KINDS::HEALTH;
inline constexpr int S = C::BOOSTS::KINDS::SPEED;

// The spheres' row along the bottom edge, far from the paths the tests draw.
inline constexpr double kParkedY = 310;
inline constexpr double kParkedGap = 60;

struct PlayRig {
  explicit PlayRig(MinigameSetup setup, std::uint32_t seed = 7)
      : random(seed), play(std::move(setup), random) {
    for (std::size_t i = 0; i < play.spheres().size(); ++i) {
      play.moveSphere(i, {30 + kParkedGap * static_cast<double>(i), kParkedY});
    }
    play.start();
  }

  // The first untaken sphere of `kind`; its index.
  std::size_t sphereOf(int kind) const {
    const auto& spheres = play.spheres();
    const auto it = std::ranges::find_if(
        spheres, [&](const overlays::FieldSphere& s) { return !s.taken && s.spec.id == kind; });
    return static_cast<std::size_t>(it - spheres.begin());
  }
  // Taps one untaken sphere of each kind in turn.
  void tap(const std::vector<int>& kinds) {
    for (const int kind : kinds) play.touchSphere(sphereOf(kind));
  }
  void drag(const std::vector<FieldPoint>& points) {
    for (const FieldPoint p : points) play.touch(FingerPhase::Moved, p.x, p.y);
  }
  void lift() { play.touch(FingerPhase::Ended, 0, 0); }

  template <class Event>
  std::vector<Event> drained() {
    std::vector<Event> found;
    for (const overlays::PlayEvent& e : play.drainEvents()) {
      if (const auto* event = std::get_if<Event>(&e)) found.push_back(*event);
    }
    return found;
  }

  Random random;
  MinigamePlay play;
};

}  // namespace vostrel::testing
