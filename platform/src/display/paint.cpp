/*
 * Computes a box's four corners, each shifted by its own offset, running top left, bottom left,
 * bottom right, top right.
 */
#include "platform/display/paint.hpp"

namespace platform {

std::array<Point, 4> cornerPoints(const Bounds& b, const QuadCorners& c) {
  return {Point{b.xMin + c.topLeft.x, b.yMin + c.topLeft.y},
          Point{b.xMin + c.bottomLeft.x, b.yMax + c.bottomLeft.y},
          Point{b.xMax + c.bottomRight.x, b.yMax + c.bottomRight.y},
          Point{b.xMax + c.topRight.x, b.yMin + c.topRight.y}};
}

}  // namespace platform
