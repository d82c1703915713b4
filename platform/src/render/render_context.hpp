#pragma once
// What a display object's draw() gets: a cairo context whose matrix already maps the object's
// local coordinates to device pixels, whose clip is set, and whose operator is the object's
// blend mode. `alpha` is the product of the alphas from the stage down to and including the
// object; draw() applies it itself (cairo has no inherited opacity).
#include <cairo.h>

namespace platform {

struct RenderContext {
  cairo_t* cr = nullptr;
  double alpha = 1;
  double scale = 1;  // device pixels per content unit
};

}  // namespace platform
