#pragma once
// Pixels of a test's own, premultiplied ARGB, with a cairo context drawing into them: what the
// renderer's quick paths are held against.
#include <cairo.h>

#include <cstdint>
#include <vector>

namespace platform {

struct CairoTarget {
  std::vector<std::uint32_t> pixels;
  int width, height;
  cairo_surface_t* surface;
  cairo_t* cr;
  CairoTarget(std::vector<std::uint32_t> px, int w, int h)
      : pixels(std::move(px)), width(w), height(h) {
    surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                  CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cr = cairo_create(surface);
  }
  ~CairoTarget() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  CairoTarget(const CairoTarget&) = delete;
  CairoTarget& operator=(const CairoTarget&) = delete;
  // The pixels once cairo has written all it holds.
  const std::vector<std::uint32_t>& flushed() {
    cairo_surface_flush(surface);
    return pixels;
  }
};

}  // namespace platform
