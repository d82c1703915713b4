#pragma once
// The blades on the field: each a group at its record's place holding the "blades" picture and
// an invisible hit circle; each frame placed and turned as the play has them drift and spin;
// a hit one pulses for ever, under a red flash and effect 31 at the path's head.
#include <cstddef>
#include <vector>

#include "overlays/battle/minigame/play_events.hpp"
#include "platform/display/group.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class MinigameOverlay;

class BladeLook {
 public:
  explicit BladeLook(MinigameOverlay& overlay) : overlay_(overlay) {}

  // Every blade of the play, in the field's blade layer.
  void build();
  // After the play's frame: every group at its blade's place and rotation.
  void frame();
  // The path hit blade `hit.index`: its pulse, the red flash that takes touches while it shows,
  // effect 31 at `hit.spark`.
  void hit(const BladeHit& hit);

  // --- what tests read
  const std::vector<platform::Ref<platform::Group>>& groups() const { return groups_; }

 private:
  MinigameOverlay& overlay_;
  std::vector<platform::Ref<platform::Group>> groups_;
};

}  // namespace vostrel::overlays
