#include "render/deferred_triangle.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "render/blend_lanes.hpp"

namespace platform {

void paintTriangle(cairo_t* cr, cairo_pattern_t* source, const std::array<Point, 3>& to,
                   double alpha) {
  cairo_save(cr);
  cairo_move_to(cr, to[0].x, to[0].y);
  cairo_line_to(cr, to[1].x, to[1].y);
  cairo_line_to(cr, to[2].x, to[2].y);
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_set_source(cr, source);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void boundTriangle(DeferredTriangle& triangle, int width, int height) {
  double xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
  for (const Point& p : triangle.corners) {
    double x = p.x, y = p.y;
    cairo_matrix_transform_point(&triangle.userToDevice, &x, &y);
    xMin = std::min(xMin, x);
    yMin = std::min(yMin, y);
    xMax = std::max(xMax, x);
    yMax = std::max(yMax, y);
  }
  // Anti-aliasing stays within the pixels the corners' box touches; one more is for rounding.
  const auto held = [](double v, int size) {
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(size)));
  };
  triangle.x0 = held(std::floor(xMin) - 1, width);
  triangle.y0 = held(std::floor(yMin) - 1, height);
  triangle.x1 = held(std::ceil(xMax) + 1, width);
  triangle.y1 = held(std::ceil(yMax) + 1, height);
}

void drawTriangle(const DeferredTriangle& triangle) {
  if (triangle.x0 >= triangle.x1 || triangle.y0 >= triangle.y1) return;
  // The texture's pixels under a surface of this thread's own: cairo's objects are not shared
  // between threads.
  cairo_surface_t* texture = cairo_image_surface_create_for_data(
      cairo_image_surface_get_data(triangle.texture), cairo_image_surface_get_format(triangle.texture),
      cairo_image_surface_get_width(triangle.texture),
      cairo_image_surface_get_height(triangle.texture),
      cairo_image_surface_get_stride(triangle.texture));
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(texture);
  cairo_pattern_set_filter(pattern, triangle.filter);
  cairo_pattern_set_extend(pattern, triangle.extend);
  cairo_pattern_set_matrix(pattern, &triangle.userToTexel);
  cairo_t* cr = cairo_create(triangle.scratch->surface.get());
  cairo_set_matrix(cr, &triangle.userToDevice);
  paintTriangle(cr, pattern, triangle.corners, triangle.alpha);
  cairo_destroy(cr);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(texture);
  cairo_surface_flush(triangle.scratch->surface.get());
}

void layTriangle(const DeferredTriangle& triangle, const BlitTarget& target, int y0, int y1) {
  y0 = std::max(y0, triangle.y0);
  y1 = std::min(y1, triangle.y1);
  const int x0 = triangle.x0, x1 = triangle.x1;
  if (y0 >= y1 || x0 >= x1) return;
  const __m128i zero = _mm_setzero_si128();
  const __m128i k255 = _mm_set1_epi16(255);
  const auto blend = [&](__m128i s, __m128i d) {
    return lanes::over(s, _mm_sub_epi16(k255, lanes::alphas(s)), d);
  };
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* from = triangle.scratch->pixels.get() +
                          static_cast<std::ptrdiff_t>(y) * triangle.scratch->width;
    auto* to = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * target.strideBytes);
    int x = x0;
    for (; x + 4 <= x1; x += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xffff) continue;  // nothing drawn here
      auto* at = reinterpret_cast<__m128i*>(to + x);
      const __m128i d = _mm_loadu_si128(at);
      _mm_storeu_si128(at, _mm_packus_epi16(
                               blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                               blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero))));
    }
    for (; x < x1; ++x) {
      if (from[x] == 0) continue;
      const __m128i s = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(from[x])), zero);
      const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(to[x])), zero);
      const __m128i out = blend(s, d);
      to[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out)));
    }
    std::memset(from + x0, 0, static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
  }
}

void releaseTriangle(DeferredTriangle& triangle, TriangleScratches& scratches) {
  cairo_surface_destroy(triangle.texture);
  triangle.texture = nullptr;
  cairo_surface_mark_dirty(triangle.scratch->surface.get());
  scratches.giveBack(triangle.scratch);
  triangle.scratch = nullptr;
}

}  // namespace platform
