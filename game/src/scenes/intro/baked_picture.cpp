/*
 * Renders a tinted and filtered copy of an image off the display, then gives the result back to
 * that image, which is changed only once the capture has succeeded.
 */
#include "scenes/intro/baked_picture.hpp"

#include <cmath>

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"

namespace vostrel::scenes::intro {

void bakeLook(platform::Renderer& renderer, platform::Image& image, const BakedLook& look,
              int scale) {
  const std::shared_ptr<const platform::Texture>& picture = image.texture();
  if (!picture) return;
  const double w = std::abs(image.width()), h = std::abs(image.height());
  const double m = look.margin;

  // Drawn apart from the display, at the origin, with a clear frame for the spread.
  platform::Group scratch;
  auto& frame = scratch.add<platform::Rect>(w + 2 * m, h + 2 * m);
  frame.anchorX = frame.anchorY = 0;
  frame.setFillColor(platform::Color{0, 0, 0, 0});
  auto& copy = scratch.add<platform::Image>(picture, w, h);
  // The copy sits in the middle of the grown box: w = 100 and m = 10 put its centre at 60 of 120.
  copy.x = m + w / 2;
  copy.y = m + h / 2;
  copy.setFillColor(look.tint);
  if (look.filter) copy.setFilter(*look.filter);

  const platform::Bounds area{0, 0, w + 2 * m, h + 2 * m};
  const std::optional<platform::Capture> shot = renderer.capture(scratch, area, scale);
  if (!shot || !shot->texture) return;
  image.setTexture(shot->texture);
  // A negative size marks a mirrored image and keeps its sign: -100 with a margin of 10 becomes
  // -120.
  image.setWidth(std::copysign(w + 2 * m, image.width()));
  image.setHeight(std::copysign(h + 2 * m, image.height()));
  image.setFillColor(platform::Color::white());
  image.clearFilter();
}

}  // namespace vostrel::scenes::intro
