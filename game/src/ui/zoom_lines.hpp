#pragma once
// The battle's zoom lines: full-screen speed lines that flicker by flipping every frame.
#include "assets/asset_manager.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/events.hpp"
#include "platform/geometry.hpp"

namespace vostrel::ui {

// The picture, as large as `screen` (the content area with its letterbox bars) and centred on
// it, on top of `group`, half transparent and additive. It mirrors vertically on the first,
// third, fifth ... frame after this call and horizontally on the others, until it is removed.
platform::Image& zoomLines(platform::Group& group, assets::AssetManager& assets,
                           platform::Events& events, const platform::Bounds& screen);

}  // namespace vostrel::ui
