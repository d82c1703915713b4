#pragma once
// Transparent surfaces the size of a target, into which the worker threads draw the triangles
// of distorted pictures (see deferred_triangle.hpp), kept between frames. Cairo's sampling of
// a triangle depends on where the triangle lies on its target, so a scratch must match the
// target pixel for pixel; its pages are mapped from the kernel and only the rows a triangle
// touched are ever resident. Each is cleared again as it is laid. Used by the thread that
// renders.
#include <cairo.h>

#include <memory>
#include <vector>

#include "c_ptr.hpp"
#include "render/pixel_memory.hpp"

namespace platform {

struct TriangleScratch {
  PixelBuffer pixels;
  CPtr<cairo_surface_t, cairo_surface_destroy> surface;  // over `pixels`, so declared after
  int width = 0, height = 0;
  bool taken = false;
  bool usedThisFrame = false;
};

class TriangleScratches {
 public:
  // At most this many at once: a frame distorts a few pictures, and each costs a target's
  // worth of address space.
  static constexpr int kMost = 8;

  // A transparent scratch of width x height, or null when kMost are taken.
  TriangleScratch* take(int width, int height);
  // Hands a scratch back, transparent again.
  void giveBack(TriangleScratch* scratch);
  // Once a frame: the scratches no triangle used since the last call are freed.
  void endFrame();
  int held() const;

 private:
  std::vector<std::unique_ptr<TriangleScratch>> scratches_;
};

}  // namespace platform
