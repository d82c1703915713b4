#include "platform/display/shapes.hpp"

#include <cmath>
#include <numbers>

#include "render/render_context.hpp"

namespace platform {
namespace {

void setSource(cairo_t* cr, Color c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

// Fills the current path, then strokes it when the object has a stroke.
void paintPath(const DisplayObject& o, cairo_t* cr, double alpha) {
  const Color fill = o.fillColor();
  if (fill.a > 0) {
    setSource(cr, fill, alpha);
    o.strokeWidth > 0 ? cairo_fill_preserve(cr) : cairo_fill(cr);
  }
  if (o.strokeWidth > 0) {
    setSource(cr, o.strokeColor(), alpha);
    cairo_set_line_width(cr, o.strokeWidth);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
}

double distanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

void Rect::draw(RenderContext& ctx) const {
  const Bounds b = localBounds();
  cairo_t* cr = ctx.cairo();
  cairo_rectangle(cr, b.xMin, b.yMin, b.width(), b.height());
  paintPath(*this, cr, ctx.alpha);
}

void RoundedRect::draw(RenderContext& ctx) const {
  const Bounds b = localBounds();
  const double r = std::clamp(radius_, 0.0, std::min(b.width(), b.height()) / 2);
  constexpr double quarter = std::numbers::pi / 2;
  cairo_t* cr = ctx.cairo();
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.xMax - r, b.yMin + r, r, -quarter, 0);
  cairo_arc(cr, b.xMax - r, b.yMax - r, r, 0, quarter);
  cairo_arc(cr, b.xMin + r, b.yMax - r, r, quarter, 2 * quarter);
  cairo_arc(cr, b.xMin + r, b.yMin + r, r, 2 * quarter, 3 * quarter);
  cairo_close_path(cr);
  paintPath(*this, cr, ctx.alpha);
}

bool Circle::hitLocal(Point p) const {
  const Bounds b = localBounds();
  const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
  return std::hypot(p.x - cx, p.y - cy) <= radius_;
}

void Circle::draw(RenderContext& ctx) const {
  const Bounds b = localBounds();
  cairo_t* cr = ctx.cairo();
  cairo_arc(cr, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, radius_, 0, 2 * std::numbers::pi);
  paintPath(*this, cr, ctx.alpha);
}

Line::Line(Point from, Point to) : origin_(from) {
  strokeWidth = 1;
  x = from.x;
  y = from.y;
  points_ = {Point{0, 0}, Point{to.x - from.x, to.y - from.y}};
}

void Line::append(Point p) { points_.push_back(Point{p.x - origin_.x, p.y - origin_.y}); }

Bounds Line::localBounds() const {
  Bounds b;
  for (Point p : points_) b.include(p);
  return b;
}

bool Line::hitLocal(Point p) const {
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
  cairo_stroke(cr);
}

}  // namespace platform
