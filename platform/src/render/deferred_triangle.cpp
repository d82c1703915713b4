/*
 * Draws one textured triangle in two stages that may run on different threads, with either of two
 * carriers between them. Where planComposite accepts the triangle and its `coverage` is set,
 * drawTriangle makes an alpha mask and layTriangle has pixman composite the picture through it.
 * Otherwise boundTriangle gives the box, drawTriangle has cairo paint into a transparent scratch,
 * and layTriangle blends those pixels onto the target and wipes them. A triangle must be drawn
 * before any of its rows are laid, and every row laid before releaseTriangle lets its texture and
 * scratch go.
 */
#include "render/deferred_triangle.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "render/blend_lanes.hpp"
#include "render/pixman_image.hpp"

namespace platform {
namespace {

// Cairo's opacity of a paint, a byte, and its product with a coverage byte.
int opacityByte(double alpha) { return cairoShort(alpha) >> 8; }
// Divides the product by 255, rounded, without a division: 128 * 128 + 127 = 16511, plus its high
// byte 64 is 16575, and shifted down by 8 that is 64 (the exact value is 64.25). The largest
// product, 255 * 255 + 127 = 65152, still fits the 16 bits.
std::uint8_t timesOpacity(std::uint8_t coverage, int opacity) {
  const auto t = static_cast<std::uint16_t>(coverage * opacity + 0x7f);
  return static_cast<std::uint8_t>(((t >> 8) + t) >> 8);
}

// The triangle's coverage by cairo's own rasteriser, each pixel's share of the triangle as
// cairo clips to it, times the paint's opacity as cairo multiplies them.
void drawCoverage(const DeferredTriangle& triangle) {
  // The triangle is const but what it points to is not: the mask is written through this pointer,
  // so no two threads may draw the same triangle at once.
  TriangleCoverage& coverage = *triangle.coverage;
  const int width = triangle.x1 - triangle.x0, height = triangle.y1 - triangle.y0;
  // Rows are padded to cairo's alignment, so a row may be longer than the box is wide;
  // compositeRows must step by this same stride.
  coverage.stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
  // Cairo draws over what the buffer holds, so a buffer used before has to start at zero again.
  coverage.alpha.assign(static_cast<std::size_t>(coverage.stride) * height, 0);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      coverage.alpha.data(), CAIRO_FORMAT_A8, width, height, coverage.stride);
  cairo_t* cr = cairo_create(surface);
  // Fixed point in, the same fixed point out: multiples of 1/256 pass cairo's conversion as
  // they are, moved by whole pixels, which its rasteriser does not notice.
  constexpr double kUnit = 256;
  cairo_move_to(cr, coverage.corners[0][0] / kUnit, coverage.corners[0][1] / kUnit);
  cairo_line_to(cr, coverage.corners[1][0] / kUnit, coverage.corners[1][1] / kUnit);
  cairo_line_to(cr, coverage.corners[2][0] / kUnit, coverage.corners[2][1] / kUnit);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  // The surface only borrowed the vector's memory, so it is gone before the loop below changes the
  // bytes behind cairo's back.
  cairo_surface_destroy(surface);
  const int opacity = opacityByte(triangle.alpha);
  if (opacity == 255) return;
  for (std::uint8_t& a : coverage.alpha) a = timesOpacity(a, opacity);
}

// Rows [y0, y1) of the triangle's box: the picture through its coverage, laid over the target
// by pixman, sampled as cairo samples it.
void compositeRows(const DeferredTriangle& triangle, const BlitTarget& target, int y0, int y1) {
  const TriangleCoverage& coverage = *triangle.coverage;
  cairo_surface_t* texture = triangle.texture;
  // Wraps the texture's pixels without copying them. Each call makes image objects of its own, so
  // bands laid at the same time share only pixel memory that is read.
  const PixmanImage picture(pixman_image_create_bits(
      PIXMAN_a8r8g8b8, cairo_image_surface_get_width(texture),
      cairo_image_surface_get_height(texture),
      reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(texture)),
      cairo_image_surface_get_stride(texture)));
  pixman_transform_t transform;
  std::memcpy(transform.matrix, coverage.sampling.matrix, sizeof transform.matrix);
  pixman_image_set_transform(picture.get(), &transform);
  pixman_image_set_filter(picture.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(picture.get(), PIXMAN_REPEAT_PAD);
  const int width = triangle.x1 - triangle.x0, height = triangle.y1 - triangle.y0;
  const PixmanImage mask(pixman_image_create_bits(
      PIXMAN_a8, width, height,
      reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(coverage.alpha.data())),
      coverage.stride));
  const PixmanImage canvas = pixmanCanvas(target);
  // Source and mask both start at the band's own first row, so splitting the box shifts nothing.
  // For a box of rows 10 to 30 and a band of 18 to 24, six rows are laid from target row 18, mask
  // row 8 and source row 18 + offsetY.
  pixman_image_composite32(PIXMAN_OP_OVER, picture.get(), mask.get(), canvas.get(),
                           triangle.x0 + coverage.sampling.offsetX, y0 + coverage.sampling.offsetY,
                           0, y0 - triangle.y0, triangle.x0, y0, width, y1 - y0);
}

}  // namespace

// Nothing is written until every check has passed, so after false the triangle can still go by
// boundTriangle and a scratch. `triangle.coverage` is not set here: drawTriangle and layTriangle
// take the pixman way only once it points to `coverage`.
bool planComposite(DeferredTriangle& triangle, TriangleCoverage& coverage, int width, int height) {
  if (triangle.filter != CAIRO_FILTER_BILINEAR || triangle.extend != CAIRO_EXTEND_PAD ||
      cairo_image_surface_get_format(triangle.texture) != CAIRO_FORMAT_ARGB32) {
    return false;
  }
  // The corners as cairo holds them on the device, and the box cairo composites over: theirs
  // rounded out to whole pixels. A triangle past the target's edge cairo cuts first, which
  // moves the box; those are left to cairo.
  std::int32_t fixed[3][2];
  for (int i = 0; i < 3; ++i) {
    double x = triangle.corners[i].x, y = triangle.corners[i].y;
    cairo_matrix_transform_point(&triangle.userToDevice, &x, &y);
    fixed[i][0] = cairoFixed8(x);
    fixed[i][1] = cairoFixed8(y);
  }
  const auto low = [&](int axis) {
    return std::min({fixed[0][axis], fixed[1][axis], fixed[2][axis]});
  };
  const auto high = [&](int axis) {
    return std::max({fixed[0][axis], fixed[1][axis], fixed[2][axis]});
  };
  constexpr int kFraction = 8, kPixel = 1 << kFraction;
  // Rounds the box outwards in 1/256 pixels. Corners from x 2.5 (640) to 7.25 (1856) give x0 = 640
  // >> 8 = 2 and x1 = (1856 + 255) >> 8 = 8; a corner at exactly 7 (1792) stays at 7.
  const int x0 = low(0) >> kFraction, y0 = low(1) >> kFraction;
  const int x1 = (high(0) + kPixel - 1) >> kFraction, y1 = (high(1) + kPixel - 1) >> kFraction;
  // The last two tests turn away a triangle flattened onto a pixel boundary, whose box is empty.
  if (x0 < 0 || y0 < 0 || x1 > width || y1 > height || x0 >= x1 || y0 >= y1) return false;
  cairo_matrix_t deviceToUser = triangle.userToDevice;
  // Inverts in place, hence the copy. A matrix that squashes the plane to a line or a point has no
  // inverse.
  if (cairo_matrix_invert(&deviceToUser) != CAIRO_STATUS_SUCCESS) return false;
  cairo_matrix_t deviceToTexel;
  // Cairo applies the first factor first: device to user, then user to texel.
  cairo_matrix_multiply(&deviceToTexel, &deviceToUser, &triangle.userToTexel);
  const std::optional<PixmanSampling> sampling =
      cairoSampling(deviceToTexel, x0 + (x1 - x0) / 2., y0 + (y1 - y0) / 2.);
  if (!sampling) return false;
  coverage.sampling = *sampling;
  for (int i = 0; i < 3; ++i) {
    // Moving by whole pixels keeps the fraction, on which the coverage depends: 640 in a box
    // starting at pixel 2 becomes 128, still half a pixel in.
    coverage.corners[i][0] = fixed[i][0] - x0 * kPixel;
    coverage.corners[i][1] = fixed[i][1] - y0 * kPixel;
  }
  triangle.x0 = x0;
  triangle.y0 = y0;
  triangle.x1 = x1;
  triangle.y1 = y1;
  return true;
}

void paintTriangle(cairo_t* cr, cairo_pattern_t* source, const std::array<Point, 3>& to,
                   double alpha) {
  // A clip can only be narrowed, so the restore at the end is what gives the context its earlier
  // clip and source back.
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
    // Clamped while still a double: a far-off corner would not fit an int. A triangle wholly
    // beside the target ends with both edges on the same side, an empty box that drawing and
    // laying skip.
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(size)));
  };
  // With corners from x 2.5 to 7.25 on a wide enough target the box runs from 1 to 9.
  triangle.x0 = held(std::floor(xMin) - 1, width);
  triangle.y0 = held(std::floor(yMin) - 1, height);
  triangle.x1 = held(std::ceil(xMax) + 1, width);
  triangle.y1 = held(std::ceil(yMax) + 1, height);
}

void drawTriangle(const DeferredTriangle& triangle) {
  if (triangle.x0 >= triangle.x1 || triangle.y0 >= triangle.y1) return;
  if (triangle.coverage) {
    drawCoverage(triangle);
    return;
  }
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
  // Cairo's pattern matrix leads from user space to the pattern, so this one goes in without being
  // inverted.
  cairo_pattern_set_matrix(pattern, &triangle.userToTexel);
  cairo_t* cr = cairo_create(triangle.scratch->surface.get());
  // Set before painting, because both the corners and the pattern's matrix are in user
  // coordinates.
  cairo_set_matrix(cr, &triangle.userToDevice);
  paintTriangle(cr, pattern, triangle.corners, triangle.alpha);
  cairo_destroy(cr);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(texture);
  // layTriangle reads the scratch's memory directly, so cairo must have finished writing to it.
  cairo_surface_flush(triangle.scratch->surface.get());
}

// The rows asked for are cut to the triangle's box, so a caller may pass the same band for every
// triangle. Bands of one triangle may be laid separately if they don't overlap; where triangles
// overlap, the order of the calls decides which is on top.
void layTriangle(const DeferredTriangle& triangle, const BlitTarget& target, int y0, int y1) {
  y0 = std::max(y0, triangle.y0);
  y1 = std::min(y1, triangle.y1);
  const int x0 = triangle.x0, x1 = triangle.x1;
  if (y0 >= y1 || x0 >= x1) return;
  if (triangle.coverage) {
    compositeRows(triangle, target, y0, y1);
    return;
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i k255 = _mm_set1_epi16(255);
  // Takes pixels widened to 16 bits a channel; what lies beneath is weighted by 255 minus the
  // source's alpha.
  const auto blend = [&](__m128i s, __m128i d) {
    return lanes::over(s, _mm_sub_epi16(k255, lanes::alphas(s)), d);
  };
  for (int y = y0; y < y1; ++y) {
    // The scratch's rows are counted in pixels and the target's in bytes. Both use the target's
    // coordinates, so x and y need no shift.
    std::uint32_t* from = triangle.scratch->pixels.get() +
                          static_cast<std::ptrdiff_t>(y) * triangle.scratch->width;
    auto* to = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * target.strideBytes);
    int x = x0;
    // Four pixels at a time, the rest singly: for columns 3 to 10 one step takes 3 to 6 and the
    // loop after it 7, 8 and 9.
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
    // The next triangle drawn into this scratch counts on finding it transparent. Only the rows
    // laid are cleared, so a band left out would leave its pixels behind.
    std::memset(from + x0, 0, static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
  }
}

void releaseTriangle(DeferredTriangle& triangle, TriangleScratches& scratches) {
  cairo_surface_destroy(triangle.texture);
  triangle.texture = nullptr;
  triangle.coverage = nullptr;
  if (!triangle.scratch) return;
  // The rows were cleared without cairo knowing. It is told before the scratch is handed back,
  // since from then on another triangle may take it.
  cairo_surface_mark_dirty(triangle.scratch->surface.get());
  scratches.giveBack(triangle.scratch);
  triangle.scratch = nullptr;
}

}  // namespace platform
