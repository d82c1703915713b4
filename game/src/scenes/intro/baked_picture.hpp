#pragma once
// Pictures of the film whose tint and filter never change while they move: drawn through them
// once, so the moving copy is a plain image on the renderer's fast path instead of a layer
// filtered anew every frame.
#include <memory>
#include <optional>

#include "platform/display/color.hpp"
#include "platform/display/image.hpp"
#include "platform/filters/filter.hpp"
#include "platform/render/renderer.hpp"

namespace vostrel::scenes::intro {

struct BakedLook {
  platform::Color tint = platform::Color::white();
  std::optional<platform::Filter> filter{};
  // Content units kept clear round the picture for what the filter spreads (a blur's reach).
  double margin = 0;
};

// The image's picture at its size (signs ignored), tinted and filtered, at `scale` pixels a
// content unit. The image then shows the baked picture in a box grown by the margin on every
// side, its own tint and filter cleared. Left as it was when nothing could be drawn.
void bakeLook(platform::Renderer& renderer, platform::Image& image, const BakedLook& look,
              int scale);

}  // namespace vostrel::scenes::intro
