#pragma once
// A triangle of a distorted picture, drawn by a worker thread instead of the frame's own.
// Cairo samples a turned, sheared picture slowly, on one thread (a unit's breathing picture,
// two triangles, takes most of a millisecond at scale 2), so the triangles a frame queues are
// drawn at once on the worker threads, each by cairo into a transparent scratch the size of
// its target with the target's state, and laid over the target in their place among the
// sprites. Over a transparent pixel cairo's over gives exactly what it blends; laying that
// over the target with pixman's over sum gives cairo's pixel of drawing it there directly,
// bit for bit. Only a triangle drawn with over, outside any clip, is queued.
#include <cairo.h>

#include <array>

#include "platform/geometry.hpp"
#include "render/sprite_blit.hpp"
#include "render/triangle_scratches.hpp"

namespace platform {

struct DeferredTriangle {
  TriangleScratch* scratch = nullptr;
  cairo_surface_t* texture = nullptr;  // referenced until laid: its pixels are only read
  cairo_filter_t filter = CAIRO_FILTER_BILINEAR;
  cairo_extend_t extend = CAIRO_EXTEND_PAD;
  cairo_matrix_t userToDevice{};  // the target context's matrix
  cairo_matrix_t userToTexel{};
  std::array<Point, 3> corners{};  // user coordinates
  double alpha = 1;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the target pixels it may touch
};

// Paints `source` within the triangle `to` (user coordinates) at `alpha`: the one drawing a
// triangle gets, on the spot or into its scratch.
void paintTriangle(cairo_t* cr, cairo_pattern_t* source, const std::array<Point, 3>& to,
                   double alpha);

// The pixels of the target the triangle may touch: its device box, a pixel wider, within the
// target.
void boundTriangle(DeferredTriangle& triangle, int width, int height);

// Draws the triangle into its scratch; safe on any thread, one triangle each.
void drawTriangle(const DeferredTriangle& triangle);

// Lays rows [y0, y1) of the drawn triangle over the target and clears them in the scratch.
void layTriangle(const DeferredTriangle& triangle, const BlitTarget& target, int y0, int y1);

// Lets go of the texture and hands the scratch back.
void releaseTriangle(DeferredTriangle& triangle, TriangleScratches& scratches);

}  // namespace platform
