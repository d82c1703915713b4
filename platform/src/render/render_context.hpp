#pragma once
// What a display object's draw() gets: a cairo context whose matrix already maps the object's
// local coordinates to device pixels, whose clip is set, and whose operator is the object's
// blend mode. `alpha` is the product of the alphas from the stage down to and including the
// object; draw() applies it itself (cairo has no inherited opacity).
//
// Objects that draw pixels themselves (the sprite blitter) write straight into `pixels`,
// within the device clip, when `clipIsRectangle` says the clip is exactly that rectangle.
#include <cairo.h>

#include <cstdint>

#include "platform/geometry.hpp"

namespace platform {

struct RenderContext {
  cairo_t* cr = nullptr;
  double alpha = 1;
  double scale = 1;  // device pixels per content unit
  Affine toDevice;   // the object's local coordinates to device pixels (as cr's matrix)

  std::uint32_t* pixels = nullptr;  // the canvas, premultiplied ARGB
  int strideBytes = 0;
  int width = 0, height = 0;
  bool clipIsRectangle = true;  // false inside a rotated clipping container
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

}  // namespace platform
