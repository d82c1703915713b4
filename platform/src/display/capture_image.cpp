/*
 * Adds a captured picture to a group so that it covers the same content area it was taken from.
 */
#include "platform/display/capture_image.hpp"

#include <cmath>

namespace platform {

Image& placeCapture(Group& parent, const Capture& capture) {
  const Bounds& b = capture.contentBounds;
  const Affine toParent = parent.contentTransform().inverse();
  const Point centre = toParent.apply(Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
  // Lengths shrink by the parent's scale: under a parent scaled by 2, a capture 100 wide becomes
  // an image 50 wide.
  auto& image = parent.add<Image>(capture.texture, b.width() * std::hypot(toParent.a, toParent.b),
                                  b.height() * std::hypot(toParent.c, toParent.d));
  image.x = centre.x;
  image.y = centre.y;
  return image;
}

}  // namespace platform
