#pragma once
// The dimmed screen of the unbuilt weather and mission screens: the "grunge" picture over the
// whole screen, multiplied at 40 %, and over it black multiplied at 20 %.
#include "assets/asset_manager.hpp"
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"

namespace vostrel::overlays::stubs {

void addDimmedScreen(platform::Group& view, assets::AssetManager& assets, platform::Bounds screen);

}  // namespace vostrel::overlays::stubs
