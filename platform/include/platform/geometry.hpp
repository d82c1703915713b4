/*
 * Boxes grow point by point through include(), and Affine maps points or whole boxes, returning
 * the axis-aligned box round the mapped corners. Emptiness is encoded as min above max, so a
 * default box, with its infinities reversed, takes the first included point as both corners. Every
 * operation returns a new value except include(), which changes the box in place.
 */
#pragma once
// Points, boxes and 2D affine transforms in content units.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform {

struct Point {
  double x = 0;
  double y = 0;
};

// An axis-aligned box. A default box is empty and grows with include().
struct Bounds {
  double xMin = std::numeric_limits<double>::infinity();
  double yMin = std::numeric_limits<double>::infinity();
  double xMax = -std::numeric_limits<double>::infinity();
  double yMax = -std::numeric_limits<double>::infinity();

  static Bounds of(double x0, double y0, double x1, double y1) {
    return Bounds{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  }
  bool empty() const { return xMin > xMax || yMin > yMax; }
  double width() const { return empty() ? 0 : xMax - xMin; }
  double height() const { return empty() ? 0 : yMax - yMin; }
  // Needs a non-empty box: on a default one the infinities cancel to NaN.
  Point centre() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
  bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  void include(Point p) {
    xMin = std::min(xMin, p.x);
    yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x);
    yMax = std::max(yMax, p.y);
  }
  void include(const Bounds& b) {
    // An empty box from intersect() can have finite, reversed corners, which would wrongly stretch
    // this one.
    if (b.empty()) return;
    include(Point{b.xMin, b.yMin});
    include(Point{b.xMax, b.yMax});
  }
  Bounds intersect(const Bounds& b) const {
    // Boxes that do not overlap give min above max, so empty() holds: 0..1 with 3..4 gives 3..1.
    // Boxes that just touch give a zero-width box that is not empty.
    Bounds r{std::max(xMin, b.xMin), std::max(yMin, b.yMin), std::min(xMax, b.xMax),
             std::min(yMax, b.yMax)};
    return r;
  }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty (the same layout as cairo's matrix).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translation(double x, double y) { return Affine{1, 0, 0, 1, x, y}; }
  static Affine scaling(double sx, double sy) { return Affine{sx, 0, 0, sy, 0, 0}; }
  // 90 degrees takes (1, 0) to (0, 1), clockwise where y points down.
  static Affine rotationDegrees(double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return Affine{cs, sn, -sn, cs, 0, 0};
  }

  // (this * o) applies o first, then this.
  Affine operator*(const Affine& o) const {
    return Affine{a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
                  b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Point apply(Point p) const { return Point{a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  double determinant() const { return a * d - b * c; }
  bool invertible() const { return std::abs(determinant()) > 1e-12; }
  Affine inverse() const {
    const double det = determinant();
    // Without an inverse, the result sends every point to (0, 0); invertible() uses the same
    // limit.
    if (std::abs(det) <= 1e-12) return Affine{0, 0, 0, 0, 0, 0};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone after the linear part: for scale 2 and tx 10, ia is 0.5 and the
    // new tx -5, so 16 returns to 3.
    return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  Bounds apply(const Bounds& box) const {
    Bounds out;
    // Infinite corners times a zero coefficient would give NaN.
    if (box.empty()) return out;
    out.include(apply(Point{box.xMin, box.yMin}));
    out.include(apply(Point{box.xMax, box.yMin}));
    out.include(apply(Point{box.xMin, box.yMax}));
    out.include(apply(Point{box.xMax, box.yMax}));
    return out;
  }
};

}  // namespace platform
