/*
 * Adds a glowing picture that covers the given bounds and a frame listener that keeps mirroring
 * it.
 */
#include "ui/zoom_lines.hpp"

#include <memory>

namespace vostrel::ui {

platform::Image& zoomLines(platform::Group& group, assets::AssetManager& assets,
                           platform::Events& events, const platform::Bounds& screen) {
  platform::Image& lines =
      assets.newImage(group, assets::AssetClass::Fx, "zoom", screen.width(), screen.height());
  // The middle of the bounds, which need not start at zero: -40 to 520 gives 240.
  lines.x = (screen.xMin + screen.xMax) / 2;
  lines.y = (screen.yMin + screen.yMax) / 2;
  lines.alpha = 0.5;
  lines.blendMode = platform::BlendMode::Add;
  // Owned by the picture, so the listener is dropped once the picture has gone.
  events.frame.add(
      [picture = platform::Ref<platform::Image>(lines),
       frames = std::make_shared<long>(0)](const platform::FrameEvent&) {
        platform::Image* shown = picture.get();
        if (!shown) return;
        // Alternating the axes gives four orientations: y, x, y, x, and the fourth frame is back
        // at the start.
        if (++*frames % 2 == 1) {
          shown->yScale = -shown->yScale;
        } else {
          shown->xScale = -shown->xScale;
        }
      },
      lines.lifetime().watch());
  return lines;
}

}  // namespace vostrel::ui
