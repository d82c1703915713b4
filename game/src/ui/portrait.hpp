#pragma once
// A character's portrait at any size.
#include "assets/asset_manager.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"

namespace vostrel::ui {

// The portrait picture of the character, made at its own 90 x 90 and scaled to width x height,
// on top of `parent`.
platform::Image& portrait(platform::Group& parent, assets::AssetManager& assets, long charId,
                          double width = 90, double height = 90);

}  // namespace vostrel::ui
