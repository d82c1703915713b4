#pragma once
// The team's four slots in a band tilted by -10 degrees: the leader's portrait half as large
// again at the left, slots 2 to 4 to its right. Each slot shows the member's portrait over a
// line pattern in the member's boost colour, a lock when the mission holds it, and a yellow
// blink when it is free to fill; a slot beyond the team size shows the closed portrait. Each
// has an invisible touch area over its portrait, turned with the band, so a tap is hit by the
// slot's own quad rather than by a box around it.
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "assets/asset_manager.hpp"
#include "model/roster.hpp"
#include "platform/display/group.hpp"
#include "platform/display/touch_event.hpp"
#include "platform/tween.hpp"

namespace vostrel::overlays {

inline constexpr int kEmptySlotPortrait = -2;    // free slot while the roster holds agents
inline constexpr int kNoAgentPortrait = -1;      // free slot, empty roster
inline constexpr int kClosedSlotPortrait = -3;   // beyond the mission's team size

// The portrait a slot shows (index from 0).
int slotPortrait(const TeamSlot& member, std::size_t index, int teamSize, int rosterSize);

struct SlotBandUses {
  platform::Group& parent;
  assets::AssetManager& assets;
  platform::Tweens& tweens;
  // A touch on slot `index`; its answer is the listener's (true: taken).
  std::function<bool(std::size_t index, const platform::TouchEvent&)> onTouch;
};

class TeamSlotBand {
 public:
  TeamSlotBand(const SlotBandUses& uses, const std::vector<TeamSlot>& team, int teamSize,
               int rosterSize);

  // The band's centre, in content units.
  platform::Point centre() const;
  // The centre of slot `index`'s portrait, in content units.
  platform::Point slotCentre(std::size_t index) const;
  platform::DisplayObject* touchArea(std::size_t index) const {
    return touchAreas_.at(index).get();
  }
  int portrait(std::size_t index) const { return portraits_.at(index); }
  bool blinks(std::size_t index) const { return blinks_.at(index); }
  bool locked(std::size_t index) const { return locks_.at(index); }

 private:
  void buildSlot(const SlotBandUses& uses, std::size_t index, const TeamSlot& member,
                 int teamSize, int rosterSize);

  platform::Ref<platform::Group> band_;
  std::array<platform::Ref<platform::Group>, 4> slots_{};
  std::array<platform::Ref<platform::DisplayObject>, 4> touchAreas_{};
  std::array<int, 4> portraits_{};
  std::array<bool, 4> blinks_{};
  std::array<bool, 4> locks_{};
};

}  // namespace vostrel::overlays
