#pragma once
// The lounge boosts under the team: the label and the four stat boosts' icons (attack,
// defense, speed, health), each in full colour while the boost runs, else grey, faded and
// desaturated. A tap on them asks to go to the lounge; whether it opens is the screen's call.
#include <array>
#include <cstdint>
#include <functional>

#include "assets/asset_manager.hpp"
#include "platform/display/group.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {

// The icons' kinds, in the order they stand.
inline constexpr std::array<int, 4> kLoungeBoostOrder{1, 2, 4, 3};

class TeamBoostBar {
 public:
  TeamBoostBar(platform::Group& parent, assets::AssetManager& assets, const ui::Services& services,
               std::function<void()> onTap);

  // Sets the icons from the remaining time of each boost (its getBoost).
  void updateBoosts(const std::function<std::int64_t(int kind)>& remaining);

  platform::Group* group() const { return group_.get(); }
  bool active(std::size_t index) const { return active_.at(index); }
  platform::DisplayObject* icon(std::size_t index) const { return icons_.at(index).get(); }

 private:
  platform::Ref<platform::Group> group_;
  std::array<platform::Ref<platform::DisplayObject>, 4> icons_{};
  std::array<bool, 4> active_{};
  ui::Touchable touch_;
};

}  // namespace vostrel::overlays
