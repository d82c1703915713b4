#pragma once
// What a display object's draw() gets: a cairo context whose matrix already maps the object's
// local coordinates to device pixels, whose clip is set, and whose operator is the object's
// blend mode. `alpha` is the product of the alphas from the stage down to and including the
// object; draw() applies it itself (cairo has no inherited opacity).
//
// Images queue themselves in `sprites`, which the worker threads draw later, when the clip
// is a rectangle of whole pixels (`clipIsRectangle`). Everything drawn through cairo goes
// through cairo(), which first draws the queued sprites that may lie under it, so the order on
// screen holds.
#include <cairo.h>

#include <cstdint>
#include <optional>

#include "platform/geometry.hpp"
#include "render/sprite_batch.hpp"

namespace platform {

struct RenderContext {
  // The context to draw with.
  cairo_t* cairo() {
    if (sprites && !sprites->empty() && (!drawsWithin || sprites->touches(*drawsWithin))) {
      sprites->flush();
      cairo_surface_mark_dirty(cairo_get_target(cr));  // the sprites wrote behind cairo's back
    }
    return cr;
  }
  cairo_t* cr = nullptr;  // for state (matrix, clip, operator) only: draw through cairo()
  SpriteBatch* sprites = nullptr;
  // Where the leaf being drawn draws through cairo, when that is known: the sprites queued
  // elsewhere may stay queued, as what lands on other pixels may land in any order.
  std::optional<Bounds> drawsWithin;
  double alpha = 1;
  double scale = 1;  // device pixels per content unit
  Affine toDevice;   // the object's local coordinates to device pixels (as cr's matrix)

  std::uint32_t* pixels = nullptr;  // the canvas, premultiplied ARGB
  int strideBytes = 0;
  int width = 0, height = 0;
  bool clipIsRectangle = true;  // false inside a rotated clipping container
  bool clipped = false;  // inside a clipping container: cairo blends its edge pixels
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
  // The clip's rows before a redraw of a few rows narrowed clipY0 and clipY1 to them: layers
  // span these, so that a filter reads the same pixels whichever rows are drawn.
  int areaY0 = 0, areaY1 = 0;
};

}  // namespace platform
