#pragma once
// Draws a texture stretched over a free quadrilateral as two triangles, each mapped by its
// own affine transform (cairo maps patterns affinely only).
#include <cairo.h>

#include <array>

#include "platform/geometry.hpp"
#include "render/render_context.hpp"

namespace platform {

// `quad`: top-left, bottom-left, bottom-right, top-right, in user coordinates. `source` is a
// pattern of a texture `width` x `height` texels; its matrix is set here.
void paintQuad(cairo_t* cr, cairo_pattern_t* source, double width, double height,
               const std::array<Point, 4>& quad, double alpha);

// The same through a render context: where the context lets it, each triangle is queued to be
// drawn on the worker threads (see deferred_triangle.hpp), with the same pixels.
void paintQuad(RenderContext& ctx, cairo_pattern_t* source, double width, double height,
               const std::array<Point, 4>& quad, double alpha);

// The affine transform taking the three points `from` to the three points `to`; identity
// when `from` is degenerate.
Affine mapTriangle(const std::array<Point, 3>& from, const std::array<Point, 3>& to);

}  // namespace platform
