/*
 * Draws rectangles, rounded rectangles, circles and polylines with cairo, and hit-tests circles
 * and lines. Closed shapes normally lay a path in local coordinates and pass it to
 * fillAndStroke(), which turns the paint into a source, fills, strokes on top and clears the path.
 * A rectangle with unmoved corners first offers solid and gradient fills to separate routines and
 * falls back to the path when they decline. Opacity comes from the render context and is
 * multiplied in at each step.
 */
#include "platform/display/shapes.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "c_ptr.hpp"
#include "display/texture_surface.hpp"
#include "render/quad_texture.hpp"
#include "render/gradient_fill.hpp"
#include "render/render_context.hpp"
#include "render/solid_fill.hpp"

namespace platform {
namespace {

using PatternPtr = CPtr<cairo_pattern_t, cairo_pattern_destroy>;

void setSource(cairo_t* cr, Color c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

PatternPtr gradientPattern(const LinearGradient& g, const Bounds& box, double alpha) {
  // Gradient ends are fractions of the box: (0, 0.5) in a box spanning x 10 to 110 and y 0 to 40
  // becomes (10, 20).
  auto at = [&](Point unit) {
    return Point{box.xMin + unit.x * box.width(), box.yMin + unit.y * box.height()};
  };
  const Point a = at(g.start), b = at(g.end);
  PatternPtr p(cairo_pattern_create_linear(a.x, a.y, b.x, b.y));
  cairo_pattern_add_color_stop_rgba(p.get(), 0, g.from.r, g.from.g, g.from.b, g.from.a * alpha);
  cairo_pattern_add_color_stop_rgba(p.get(), 1, g.to.r, g.to.g, g.to.b, g.to.a * alpha);
  // Padding continues the end colours where the gradient line stops short of the box edges.
  cairo_pattern_set_extend(p.get(), CAIRO_EXTEND_PAD);
  return p;
}

PatternPtr texturePattern(const Texture& texture, cairo_extend_t extend) {
  PatternPtr p(cairo_pattern_create_for_surface(cairoSurface(texture)));
  cairo_pattern_set_extend(p.get(), extend);
  cairo_pattern_set_filter(p.get(), CAIRO_FILTER_BILINEAR);
  return p;
}

// The image of a paint laid over the box as the object's fill transform says; nothing when
// the fill is scaled to nothing.
PatternPtr imagePattern(const ImagePaint& paint, const FillTransform& fill, const Bounds& box) {
  const Texture& texture = *paint.texture;
  // A cairo pattern has one extend mode for both axes, so Repeat on either axis tiles both.
  const bool repeat = paint.wrapX == PaintWrap::Repeat || paint.wrapY == PaintWrap::Repeat;
  PatternPtr p = texturePattern(texture, repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
  // Texel -> local: u = texel / size lands at fraction 0.5 + (u - 0.5) * scale + offset.
  auto axis = [](double size, double texels, double scale, double offset, double origin) {
    // With size 100, 50 texels, scale 0.5, offset 0 and origin 0 this gives factor 1 and shift 25,
    // so the picture covers 25 to 75, centred in the box.
    return std::pair{size * scale / texels, origin + size * (0.5 - 0.5 * scale + offset)};
  };
  const auto [sx, tx] = axis(box.width(), texture.pixelWidth(), fill.scaleX, fill.x, box.xMin);
  const auto [sy, ty] = axis(box.height(), texture.pixelHeight(), fill.scaleY, fill.y, box.yMin);
  const Affine toLocal{sx, 0, 0, sy, tx, ty};
  // A box without width or height also ends here, as its matrix has no inverse.
  if (!toLocal.invertible()) return nullptr;
  // Cairo's pattern matrix maps user space to the pattern, the opposite of toLocal.
  const Affine toTexel = toLocal.inverse();
  const cairo_matrix_t m{toTexel.a, toTexel.b, toTexel.c, toTexel.d, toTexel.tx, toTexel.ty};
  cairo_pattern_set_matrix(p.get(), &m);
  return p;
}

// Strokes the current path and leaves it in place, so the caller has to clear it afterwards.
void stroke(const DisplayObject& o, cairo_t* cr, double alpha) {
  if (o.strokeWidth <= 0) return;
  setSource(cr, o.strokeColor(), alpha);
  cairo_set_line_width(cr, o.strokeWidth);
  cairo_stroke_preserve(cr);
}

double distanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // A segment of zero length keeps t at 0 and measures to its single point. For (0, 0) to (10, 0)
  // and p (13, 4), t is 1.3, clamped to 1, and the distance is 5.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

void FilledShape::fillAndStroke(RenderContext& ctx, const Bounds& box) const {
  cairo_t* cr = ctx.cairo();
  const double opacity = ctx.alpha;
  if (const auto* color = std::get_if<Color>(&paint_)) {
    if (color->a > 0) {
      setSource(cr, *color, opacity);
      cairo_fill_preserve(cr);
    }
  } else if (const auto* gradient = std::get_if<LinearGradient>(&paint_)) {
    const PatternPtr pattern = gradientPattern(*gradient, box, opacity);
    cairo_set_source(cr, pattern.get());
    cairo_fill_preserve(cr);
  } else if (const auto* image = std::get_if<ImagePaint>(&paint_); image && image->texture) {
    if (const PatternPtr pattern = imagePattern(*image, fill, box);
        pattern && samplable(cr, pattern.get())) {
      // Clipping and painting lets the opacity apply to the picture, which a plain fill cannot do.
      // The restore must come before stroke(), or the clip would cut off the outer half of the
      // outline; the path itself survives it.
      cairo_save(cr);
      cairo_clip_preserve(cr);
      cairo_set_source(cr, pattern.get());
      cairo_paint_with_alpha(cr, opacity);
      cairo_restore(cr);
    }
  }
  stroke(*this, cr, opacity);
  // The calls above preserve the path, so without this the next shape would be added to it.
  cairo_new_path(cr);
}

void Rect::draw(RenderContext& ctx) const {
  const Bounds b = localBounds();
  if (!corners.any()) {
    // A panel or a shade over the whole screen, on the sprites' threads, behind the sprites
    // queued before it.
    const auto* color = std::get_if<Color>(&fillPaint());
    // Taken only without a stroke, because the early return skips the outline.
    if (color && strokeWidth <= 0 && fillSolidOverTarget(ctx, b, *color, ctx.alpha, blendMode)) {
      return;
    }
    if (const auto* gradient = std::get_if<LinearGradient>(&fillPaint())) {
      const PatternPtr pattern = gradientPattern(*gradient, b, ctx.alpha);
      if (fillGradientOverTarget(ctx, b, pattern.get())) {
        // The fill is already down, so a path is built only when there is an outline to draw.
        if (strokeWidth > 0) {
          cairo_t* cr = ctx.cairo();
          cairo_rectangle(cr, b.xMin, b.yMin, b.width(), b.height());
          stroke(*this, cr, ctx.alpha);
          cairo_new_path(cr);
        }
        return;
      }
    }
    cairo_rectangle(ctx.cairo(), b.xMin, b.yMin, b.width(), b.height());
    fillAndStroke(ctx, b);
    return;
  }
  cairo_t* cr = ctx.cairo();
  const std::array<Point, 4> quad = cornerPoints(b, corners);
  const auto* image = std::get_if<ImagePaint>(&fillPaint());
  const bool distortedImage = image && image->texture;
  if (distortedImage) {
    // A distorted image fill follows the corners (its fill transform does not apply).
    const PatternPtr pattern = texturePattern(*image->texture, CAIRO_EXTEND_PAD);
    paintQuad(cr, pattern.get(), image->texture->pixelWidth(), image->texture->pixelHeight(), quad,
              ctx.alpha);
  }
  cairo_move_to(cr, quad[0].x, quad[0].y);
  for (int i = 1; i < 4; ++i) cairo_line_to(cr, quad[i].x, quad[i].y);
  cairo_close_path(cr);
  // The picture was painted by paintQuad(); fillAndStroke() would lay it over the box a second
  // time, undistorted.
  if (distortedImage) {
    stroke(*this, cr, ctx.alpha);
    cairo_new_path(cr);
  } else {
    fillAndStroke(ctx, b);
  }
}

void RoundedRect::draw(RenderContext& ctx) const {
  const Bounds b = localBounds();
  // The radius stops at half the shorter side: 30 in a 100 by 40 box becomes 20.
  const double r = std::clamp(radius_, 0.0, std::min(b.width(), b.height()) / 2);
  constexpr double quarter = std::numbers::pi / 2;
  cairo_t* cr = ctx.cairo();
  // Keeps cairo from joining the first arc to an earlier current point. The arcs then run
  // clockwise from the top right, and cairo adds the straight sides between them.
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.xMax - r, b.yMin + r, r, -quarter, 0);
  cairo_arc(cr, b.xMax - r, b.yMax - r, r, 0, quarter);
  cairo_arc(cr, b.xMin + r, b.yMax - r, r, quarter, 2 * quarter);
  cairo_arc(cr, b.xMin + r, b.yMin + r, r, 2 * quarter, 3 * quarter);
  cairo_close_path(cr);
  fillAndStroke(ctx, b);
}

bool Circle::hitLocal(Point p) const {
  const Bounds b = localBounds();
  const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
  // The rim counts as a hit; the stroke width is not considered.
  return std::hypot(p.x - cx, p.y - cy) <= radius_;
}

void Circle::draw(RenderContext& ctx) const {
  const Bounds b = localBounds();
  cairo_t* cr = ctx.cairo();
  // cairo_arc() draws a line from any current point, so this relies on the path being empty, as
  // fillAndStroke() leaves it.
  cairo_arc(cr, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, radius_, 0, 2 * std::numbers::pi);
  fillAndStroke(ctx, b);
}

Line::Line(Point from, Point to) : origin_(from) {
  strokeWidth = 1;
  x = from.x;
  y = from.y;
  // Points are stored relative to the start, which becomes the object's position: (10, 20) to (30,
  // 50) gives x 10, y 20 and points (0, 0) and (20, 30).
  points_ = {Point{0, 0}, Point{to.x - from.x, to.y - from.y}};
}

// Measured from the start given at construction, not from the current x and y, so moving the line
// does not change how later points are converted.
void Line::append(Point p) { points_.push_back(Point{p.x - origin_.x, p.y - origin_.y}); }

// Covers the points alone, without the stroke width around them.
Bounds Line::localBounds() const {
  Bounds b;
  for (Point p : points_) b.include(p);
  return b;
}

bool Line::hitLocal(Point p) const {
  // Thin lines stay easy to hit: a width of 1 would reach 0.5 and is raised to 1.
  const double reach = std::max(strokeWidth / 2, 1.0);
  for (std::size_t i = 1; i < points_.size(); ++i) {
    if (distanceToSegment(p, points_[i - 1], points_[i]) <= reach) return true;
  }
  return false;
}

void Line::draw(RenderContext& ctx) const {
  if (points_.size() < 2 || strokeWidth <= 0) return;
  cairo_t* cr = ctx.cairo();
  cairo_move_to(cr, points_[0].x, points_[0].y);
  for (std::size_t i = 1; i < points_.size(); ++i) cairo_line_to(cr, points_[i].x, points_[i].y);
  setSource(cr, strokeColor(), ctx.alpha);
  cairo_set_line_width(cr, strokeWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Consumes the path, so no cairo_new_path() is needed here.
  cairo_stroke(cr);
}

}  // namespace platform
