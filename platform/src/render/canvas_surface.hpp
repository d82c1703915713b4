/*
 * Owns the cairo surface and context behind a Canvas, and frees the context first.
 */
#pragma once
#include <cairo.h>

#include "platform/render/canvas.hpp"

namespace platform {

struct Canvas::Surface {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  ~Surface() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }
};

}  // namespace platform
