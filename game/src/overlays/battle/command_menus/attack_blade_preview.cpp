// The blade preview: one icon per blade of the mini-game, the broken ones first.
#include <algorithm>
#include <array>
#include <vector>

#include "overlays/battle/command_menus/attack_menu.hpp"
#include "overlays/battle/unit_shields.hpp"
#include "platform/filters/filter.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kAboveBanner = 100;
constexpr double kBrokenAlpha = 0.8;
constexpr std::size_t kMostIcons = 5;

struct BladeIcon {
  double size, x;
};
// By blade count, the mini-game's blade sizes (small 16, middle 24, large 32) in the order
// the mini-game leaves them out when broken.
const std::array<std::vector<BladeIcon>, kMostIcons + 1> kIcons{{
    {},
    {{32, 0}},
    {{24, -10}, {24, 10}},
    {{24, -20}, {24, 20}, {32, 0}},
    {{16, -25}, {16, 25}, {24, -8}, {24, 8}},
    {{16, -30}, {16, 30}, {24, -15}, {24, 15}, {32, 0}},
}};

}  // namespace

void AttackMenuLook::buildBladePreview() {
  OverlayUnit& target = menu_.target();
  fillShieldList(target);
  const std::size_t blades = std::min(bladesOf(target, menu_.random()).size(), kMostIcons);
  bladeCount_ = static_cast<int>(blades);
  platform::Group* banner = menu_.look().banner();
  if (!banner || blades == 0) return;
  const auto broken = static_cast<std::size_t>(std::max(brokenShieldCount(target), 0));
  for (std::size_t k = 0; k < blades; ++k) {
    const BladeIcon& place = kIcons[blades][k];
    auto& icon = menu_.assets().newImageRect(*banner, assets::AssetClass::Icons, "blades",
                                             place.size, place.size);
    icon.x = place.x;
    icon.y = -kAboveBanner;
    if (k < broken) {
      icon.setFilter(platform::Filter(platform::FilterKind::Desaturate).with("intensity", 1));
      icon.alpha = kBrokenAlpha;
    } else {
      ui::makeNeon(menu_.runtime().tweens(), icon, menu_.random());
    }
    blades_.emplace_back(icon);
  }
}

}  // namespace vostrel::overlays
