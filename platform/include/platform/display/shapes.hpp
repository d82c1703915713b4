#pragma once
// Vector shapes: rectangles, rounded rectangles, circles and lines. Their paint fills them (a
// colour unless set otherwise), the stroke colour and width outline them.
#include <typeinfo>
#include <vector>

#include "platform/display/object.hpp"
#include "platform/display/paint.hpp"

namespace platform {

// A shape with a fill paint. setFillColor() makes the paint that colour.
class FilledShape : public DisplayObject {
 public:
  void setFillColor(Color c) override {
    DisplayObject::setFillColor(c);
    paint_ = c;
  }
  void setFill(Paint paint) { paint_ = std::move(paint); }
  const Paint& fillPaint() const { return paint_; }

 protected:
  // Fills the current path with the paint over `box`, then strokes it, and clears the path.
  void fillAndStroke(RenderContext& ctx, const Bounds& box) const;

 private:
  Paint paint_ = Color::white();
};

class Rect : public FilledShape {
 public:
  Rect(double w, double h) : width_(w), height_(h) {}
  double width() const override { return width_; }
  double height() const override { return height_; }
  void setWidth(double w) override { width_ = w; }
  void setHeight(double h) override { height_ = h; }
  Bounds localBounds() const override { return anchoredBox(width_, height_); }
  void draw(RenderContext& ctx) const override;
  // True for a subclass that only adds behaviour (touches, names) and draws as a Rect does, so
  // the renderer keeps pictures of it and lets it cover what lies below as a Rect would.
  virtual bool drawsAsPlainRect() const { return false; }

  // Moves the corners freely (the fill follows, an image paint stretched over two triangles).
  QuadCorners corners;

 private:
  double width_, height_;
};

// Its corners stay where the box puts them (quad offsets do not apply to rounded corners).
class RoundedRect : public Rect {
 public:
  RoundedRect(double w, double h, double cornerRadius) : Rect(w, h), radius_(cornerRadius) {}
  double cornerRadius() const { return radius_; }
  void setCornerRadius(double r) { radius_ = r; }
  void draw(RenderContext& ctx) const override;

 private:
  double radius_;
};

// The rectangle `o` draws as: a Rect, or a subclass that draws as one; else nothing.
inline const Rect* drawnAsRect(const DisplayObject& o) {
  if (typeid(o) == typeid(Rect)) return static_cast<const Rect*>(&o);
  const auto* rect = dynamic_cast<const Rect*>(&o);
  return rect && rect->drawsAsPlainRect() ? rect : nullptr;
}

class Circle : public FilledShape {
 public:
  explicit Circle(double radius) : radius_(radius) {}
  double radius() const { return radius_; }
  void setRadius(double r) { radius_ = r; }
  double width() const override { return 2 * radius_; }
  double height() const override { return 2 * radius_; }
  void setWidth(double w) override { radius_ = w / 2; }
  void setHeight(double h) override { radius_ = h / 2; }
  Bounds localBounds() const override { return anchoredBox(2 * radius_, 2 * radius_); }
  bool hitLocal(Point p) const override;
  void draw(RenderContext& ctx) const override;

 private:
  double radius_;
};

// A line or polyline through points relative to its origin; (x, y) places the first point.
// Anchors do not apply. It is drawn with the stroke colour and width (default 1 unit).
class Line : public DisplayObject {
 public:
  Line(Point from, Point to);
  // Extends the polyline by one point, given in the same coordinates as the constructor's.
  void append(Point p);
  const std::vector<Point>& points() const { return points_; }
  double width() const override { return localBounds().width(); }
  double height() const override { return localBounds().height(); }
  Bounds localBounds() const override;
  bool hitLocal(Point p) const override;
  void draw(RenderContext& ctx) const override;

 private:
  Point origin_;
  std::vector<Point> points_;  // relative to origin_
};

}  // namespace platform
