#pragma once
// What fills a shape: a colour, a two-stop linear gradient or an image, and the corner offsets
// that distort a rectangle or an image into a free quadrilateral.
#include <array>
#include <memory>
#include <variant>

#include "platform/display/color.hpp"
#include "platform/display/texture.hpp"
#include "platform/geometry.hpp"

namespace platform {

// Stops at unit positions in the shape's box: (0, 0) top-left, (1, 1) bottom-right. Before
// the first stop and past the second the end colours continue.
struct LinearGradient {
  Color from = Color::white();
  Color to = Color::black();
  Point start{0.5, 0};
  Point end{0.5, 1};
};

enum class PaintWrap { Clamp, Repeat };

// The image spans the shape at scale 1. The object's `fill` transform moves and scales it:
// a texture point u (0..1) lands at the shape fraction 0.5 + (u - 0.5) * scale + offset, on
// each axis. Cairo has one wrap for both axes: a paint that repeats on either axis repeats on
// both.
struct ImagePaint {
  std::shared_ptr<const Texture> texture;
  PaintWrap wrapX = PaintWrap::Clamp;
  PaintWrap wrapY = PaintWrap::Clamp;
};

using Paint = std::variant<Color, LinearGradient, ImagePaint>;

// Offsets of the four corners from where the box puts them, in local units.
struct QuadCorners {
  Point topLeft, bottomLeft, bottomRight, topRight;
  bool any() const {
    for (Point p : {topLeft, bottomLeft, bottomRight, topRight}) {
      if (p.x != 0 || p.y != 0) return true;
    }
    return false;
  }
};

// The four corners of a box moved by their offsets: top-left, bottom-left, bottom-right,
// top-right.
std::array<Point, 4> cornerPoints(const Bounds& box, const QuadCorners& corners);

}  // namespace platform
