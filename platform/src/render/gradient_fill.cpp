#include "render/gradient_fill.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "render/pixman_sampling.hpp"

namespace platform {
namespace {

constexpr int kPixel = 256;  // one pixel in cairo's 24.8 fixed point
// Beyond this cairo scales a gradient's space down before pixman sees it.
constexpr double kGradientRange = 32767 / 2;
constexpr double kDegenerate = 1e-12;

// The rectangle's corners as cairo's path holds them: the first point through the matrix, the
// others by adding its sides' device lengths, each in 24.8 fixed point.
bool wholePixelBox(cairo_t* cr, const Bounds& box, int& x0, int& y0, int& x1, int& y1) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy != 0 || m.yx != 0) return false;
  double x = box.xMin, y = box.yMin, w = box.width(), h = box.height();
  cairo_matrix_transform_point(&m, &x, &y);
  double wx = w, wy = 0, hx = 0, hy = h;
  cairo_matrix_transform_distance(&m, &wx, &wy);
  cairo_matrix_transform_distance(&m, &hx, &hy);
  const std::int32_t left = cairoFixed8(x), top = cairoFixed8(y);
  const std::int32_t right = left + cairoFixed8(wx), bottom = top + cairoFixed8(hy);
  for (const std::int32_t v : {left, top, right, bottom}) {
    if (v % kPixel != 0) return false;
  }
  x0 = std::min(left, right) / kPixel;
  x1 = std::max(left, right) / kPixel;
  y0 = std::min(top, bottom) / kPixel;
  y1 = std::max(top, bottom) / kPixel;
  return true;
}

bool readStops(cairo_pattern_t* linear, std::vector<GradientStop>& stops) {
  int count = 0;
  if (cairo_pattern_get_color_stop_count(linear, &count) != CAIRO_STATUS_SUCCESS || count < 2) {
    return false;
  }
  bool oneColour = true;
  stops.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    double offset, r, g, b, a;
    cairo_pattern_get_color_stop_rgba(linear, i, &offset, &r, &g, &b, &a);
    GradientStop& stop = stops[static_cast<std::size_t>(i)];
    stop.offset = cairoFixed16(offset);
    stop.argb[0] = cairoShort(a);
    stop.argb[1] = cairoShort(r);
    stop.argb[2] = cairoShort(g);
    stop.argb[3] = cairoShort(b);
    oneColour = oneColour && std::equal(stop.argb, stop.argb + 4, stops[0].argb);
  }
  // Cairo fills a gradient of one colour as that colour.
  return !oneColour;
}

}  // namespace

bool fillGradientOverTarget(RenderContext& ctx, const Bounds& box, cairo_pattern_t* linear) {
  if (!ctx.sprites || ctx.clipped || !ctx.clipIsRectangle || !ctx.pixels) return false;
  // A clip narrower than the target moves the middle cairo samples about.
  if (ctx.clipX0 != 0 || ctx.clipY0 != 0 || ctx.clipX1 != ctx.width || ctx.clipY1 != ctx.height) {
    return false;
  }
  if (cairo_get_operator(ctx.cr) != CAIRO_OPERATOR_OVER ||
      cairo_pattern_get_type(linear) != CAIRO_PATTERN_TYPE_LINEAR ||
      cairo_pattern_get_extend(linear) != CAIRO_EXTEND_PAD) {
    return false;
  }
  int left, top, right, bottom;
  if (!wholePixelBox(ctx.cr, box, left, top, right, bottom)) return false;
  QueuedGradient gradient;
  gradient.x0 = std::max(left, 0);
  gradient.y0 = std::max(top, 0);
  gradient.x1 = std::min(right, ctx.width);
  gradient.y1 = std::min(bottom, ctx.height);
  if (gradient.x0 >= gradient.x1 || gradient.y0 >= gradient.y1) return true;  // off the target
  double ax, ay, bx, by;
  cairo_pattern_get_linear_points(linear, &ax, &ay, &bx, &by);
  const double extent = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by),
                                  std::fabs(ax - bx), std::fabs(ay - by)});
  if (extent > kGradientRange) return false;
  if (std::fabs(ax - bx) < kDegenerate && std::fabs(ay - by) < kDegenerate) return false;
  if (!readStops(linear, gradient.stops)) return false;
  // Device to gradient space, as cairo composes it when the pattern becomes the source.
  cairo_matrix_t deviceToGradient, patternMatrix;
  cairo_get_matrix(ctx.cr, &deviceToGradient);
  if (cairo_matrix_invert(&deviceToGradient) != CAIRO_STATUS_SUCCESS) return false;
  cairo_pattern_get_matrix(linear, &patternMatrix);
  cairo_matrix_multiply(&deviceToGradient, &deviceToGradient, &patternMatrix);
  const std::optional<PixmanSampling> sampling =
      cairoSampling(deviceToGradient, gradient.x0 + (gradient.x1 - gradient.x0) / 2.,
                    gradient.y0 + (gradient.y1 - gradient.y0) / 2.);
  if (!sampling) return false;
  gradient.sampling = *sampling;
  gradient.from[0] = cairoFixed16(ax);
  gradient.from[1] = cairoFixed16(ay);
  gradient.to[0] = cairoFixed16(bx);
  gradient.to[1] = cairoFixed16(by);
  ctx.sprites->addGradient(std::move(gradient));
  return true;
}

}  // namespace platform
