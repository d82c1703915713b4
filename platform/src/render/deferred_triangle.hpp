#pragma once
// A triangle of a distorted picture, drawn by the worker threads instead of the frame's own.
// Cairo samples a turned, sheared picture slowly, on one thread (a unit's breathing picture,
// two triangles, takes most of a millisecond at scale 2), so the triangles a frame queues are
// drawn on the worker threads, bit for bit as cairo draws them on the target:
// - the quick way, where the triangle lies wholly on the target: cairo draws only its
//   coverage, and pixman composites the picture through it band by band straight onto the
//   target, sampled as cairo would sample it (pixman_sampling.hpp). Cairo composites each
//   pixel once, the picture's sample times its coverage laid with over, so any split of the
//   rows gives its pixels;
// - otherwise, by cairo itself, a triangle a thread, into a transparent scratch the size of
//   its target with the target's state, laid over the target in its place among the sprites.
//   Over a transparent pixel cairo's over gives exactly what it blends; laying that over the
//   target with pixman's over sum gives cairo's pixel of drawing it there directly.
// Only a triangle drawn with over, outside any clip, is queued.
#include <cairo.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/geometry.hpp"
#include "render/pixman_sampling.hpp"
#include "render/sprite_blit.hpp"
#include "render/triangle_scratches.hpp"

namespace platform {

// The quick way's: the triangle's coverage over its box, and how pixman samples the picture.
struct TriangleCoverage {
  std::vector<std::uint8_t> alpha;  // rows of `stride` bytes
  int stride = 0;
  std::int32_t corners[3][2]{};  // device, 24.8 fixed, from the box's top left corner
  PixmanSampling sampling{};
};

struct DeferredTriangle {
  TriangleScratch* scratch = nullptr;     // drawn by cairo into it, or
  TriangleCoverage* coverage = nullptr;   // composited by pixman through it
  cairo_surface_t* texture = nullptr;  // referenced until laid: its pixels are only read
  cairo_filter_t filter = CAIRO_FILTER_BILINEAR;
  cairo_extend_t extend = CAIRO_EXTEND_PAD;
  cairo_matrix_t userToDevice{};  // the target context's matrix
  cairo_matrix_t userToTexel{};
  std::array<Point, 3> corners{};  // user coordinates
  double alpha = 1;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the target pixels it may touch
};

// Sets the triangle up to be composited by pixman through `coverage` over a width x height
// target, as cairo would draw it, and bounds it; false where that cannot match cairo's
// drawing (a triangle past the target's edge, another filter or extend than bilinear and pad,
// a picture not of 32-bit pixels, a sampling cairo takes for a copy).
bool planComposite(DeferredTriangle& triangle, TriangleCoverage& coverage, int width, int height);

// Paints `source` within the triangle `to` (user coordinates) at `alpha`: the one drawing a
// triangle gets, on the spot or into its scratch.
void paintTriangle(cairo_t* cr, cairo_pattern_t* source, const std::array<Point, 3>& to,
                   double alpha);

// The pixels of the target the triangle may touch: its device box, a pixel wider, within the
// target.
void boundTriangle(DeferredTriangle& triangle, int width, int height);

// Draws the triangle into its scratch, or its coverage; safe on any thread, one triangle each.
void drawTriangle(const DeferredTriangle& triangle);

// Lays rows [y0, y1) of the drawn triangle over the target (clearing them in its scratch).
void layTriangle(const DeferredTriangle& triangle, const BlitTarget& target, int y0, int y1);

// Lets go of the texture and hands the scratch back; the coverage stays with its owner.
void releaseTriangle(DeferredTriangle& triangle, TriangleScratches& scratches);

}  // namespace platform
