/*
 * Shows an attack icon on a target unit and takes it away again. showAim hides the given marker,
 * if there is one, and returns an Aim with both pictures and the marker's earlier alpha; dropAim
 * needs that same Aim to fade the marker back in and the icon out.
 */
#include "battle/view/command_aim.hpp"

#include "core/colors.hpp"
#include "platform/easing.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;

}  // namespace

// Both heroHeight and targetScale are divisors, so neither may be 0.
double aimHeight(double targetTouchHeight, double heroHeight, double targetScale) {
  return -(targetTouchHeight / (2 * heroHeight)) / targetScale;
}

Aim showAim(assets::AssetManager& assets, platform::Tweens& tweens, UnitToken& target,
            double heroHeight, platform::Image* marker) {
  Aim aim;
  aim.marker = marker;
  if (marker) {
    aim.markerAlpha = marker->alpha;
    // A tween still running on the marker would overwrite the alpha of 0 set next.
    tweens.cancel(*marker);
    marker->alpha = 0;
  }
  const double scale = target.looks().scale;
  auto& icon = assets.newImage(target, assets::AssetClass::Icons, "attack-button", kAimSize, kAimSize);
  icon.setFillColor(hexColor(colors::red));
  // The icon is a child of the target, so this cancels the target's scale: at 0.5 the icon gets 2.
  icon.xScale = icon.yScale = 1 / scale;
  const double touch = target.touchArea() ? target.touchArea()->height()
                                          : touchAreaHeight(target.looks().height, scale);
  const double restY = aimHeight(touch, heroHeight, scale);
  icon.y = restY + kAimDrop;
  icon.alpha = 0;
  tweens.to(icon, {{Property::Alpha, kAimAlpha}, {Property::Y, restY}},
            {.time = kAimInMs, .easing = platform::easing::inOutQuad});
  tweens.to(icon, {{Property::Rotation, kAimTurn}, {Property::Width, kAimSize}, {Property::Height, kAimSize}},
            {.time = kAimTurnMs, .delay = kAimTurnDelayMs});
  aim.icon = icon;
  return aim;
}

// Either picture may be gone by now, so each is looked up again and skipped if null.
void dropAim(platform::Tweens& tweens, const Aim& aim) {
  if (platform::Image* marker = aim.marker.get())
    tweens.to(*marker, {{Property::Alpha, aim.markerAlpha}}, {.time = kAimOutMs});
  if (platform::Image* icon = aim.icon.get())
    tweens.to(*icon, {{Property::Alpha, 0}}, {.time = kAimOutMs, .cleanUp = true});
}

}  // namespace vostrel::battle
