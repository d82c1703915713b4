#pragma once
// The roulette's fixed layers, bottom to top: the multiplied grunge backdrop, the turned banner
// with its two flickering rays, the help strip along the bottom edge and the blinking prompt.
#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"
#include "platform/tween.hpp"

namespace vostrel::overlays {

struct RouletteLookUses {
  platform::Group& view;
  assets::AssetManager& assets;
  platform::Tweens& tweens;  // the endless flicker and blink
  Random& random;            // the flicker's draws; outlives the view
  platform::Bounds screen;
};

void buildRouletteLooks(const RouletteLookUses& uses);

}  // namespace vostrel::overlays
