#pragma once
// DisplayObject: the base of the display tree.
//
// Ownership: a Group owns its children. Code elsewhere borrows them: a reference within a call,
// a Ref<T> to keep one across frames. removeSelf() takes an object (and its subtree) out of the
// display at once and ends its lifetime, so every tween, timer and listener watching it goes
// inert; the memory is released at the end of the frame, after every callback has returned, so
// an object may remove itself from inside its own listener.
//
// Coordinates: an object's local origin is its anchor point, placed at (x, y) in its parent.
// Leaf objects lay their geometry box around that point by anchorX/anchorY (0.5, 0.5 = centred).
// Groups ignore anchors; their children sit at their own coordinates.
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/color.hpp"
#include "platform/display/touch_event.hpp"
#include "platform/filters/filter.hpp"
#include "platform/geometry.hpp"
#include "platform/lifetime.hpp"
#include "platform/signal.hpp"

namespace platform {

class Group;
class Mask;
struct RenderContext;

// Properties a tween can drive.
enum class Property {
  X, Y, Rotation, XScale, YScale, Alpha, Width, Height, AnchorX, AnchorY,
  FillX, FillY, FillScaleX, FillScaleY,  // offset and scale of an image fill
};

// Placement of an image fill inside its shape; offsets are fractions of the shape's size.
struct FillTransform {
  double x = 0, y = 0, scaleX = 1, scaleY = 1;
};

class DisplayObject {
 public:
  DisplayObject() = default;
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // --- plain properties ---
  double x = 0, y = 0;
  double rotation = 0;  // degrees, clockwise on screen
  double xScale = 1, yScale = 1;  // a negative scale mirrors
  double alpha = 1;
  bool isVisible = true;
  bool isHitTestable = false;  // receives touches even while invisible
  double anchorX = 0.5, anchorY = 0.5;
  BlendMode blendMode = BlendMode::Normal;
  // Drawn into a picture of its own and laid with its blend mode, as a filtered object is;
  // while nothing in it changes, the picture kept from the last frame is laid again instead of
  // drawing it anew (many strokes that stand still, such as a long finger path). The picture
  // reaches `layerReach` past the object's box on every side: strokes pass their points.
  bool drawsAsLayer = false;
  double layerReach = 0;
  double strokeWidth = 0;
  FillTransform fill;
  std::string name;  // for logs and debugging
  std::any userData;

  // --- size; what resizing means depends on the kind of object ---
  virtual double width() const { return 0; }
  virtual double height() const { return 0; }
  virtual void setWidth(double) {}
  virtual void setHeight(double) {}

  // --- a filter over the object's pixels (filters/filter.hpp); drawn through a layer ---
  void setFilter(Filter filter) { filter_ = filter; }
  void clearFilter() { filter_.reset(); }
  Filter* filter() { return filter_ ? &*filter_ : nullptr; }
  const Filter* filter() const { return filter_ ? &*filter_ : nullptr; }

  // --- masking: see display/mask.hpp; a masked object is drawn through an offscreen layer ---
  void setMask(std::shared_ptr<const Mask> mask) { mask_ = std::move(mask); }
  const Mask* mask() const { return mask_.get(); }
  const std::shared_ptr<const Mask>& sharedMask() const { return mask_; }
  double maskX = 0, maskY = 0, maskScaleX = 1, maskScaleY = 1;

  // Tint for images and text, fill for shapes.
  virtual void setFillColor(Color c) { fillColor_ = c; }
  Color fillColor() const { return fillColor_; }
  void setStrokeColor(Color c) { strokeColor_ = c; }
  Color strokeColor() const { return strokeColor_; }

  double property(Property p) const;
  void setProperty(Property p, double value);

  // --- the tree ---
  Group* parent() const { return parent_; }
  void removeSelf();  // safe to call again
  bool removed() const { return lifetime_.ended(); }
  void toFront();
  void toBack();
  const Lifetime& lifetime() const { return lifetime_; }
  virtual bool isGroup() const { return false; }

  // --- transforms ---
  Affine localTransform() const;    // local -> parent
  Affine contentTransform() const;  // local -> content
  Point localToContent(Point p) const { return contentTransform().apply(p); }
  Point contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }
  // The geometry box in local coordinates (for groups: the union of the children).
  virtual Bounds localBounds() const { return Bounds(); }
  Bounds contentBounds() const;

  // --- input ---
  Signal<bool(const TouchEvent&)> touch{"touch listener"};
  Signal<bool(const TapEvent&)> tap{"tap listener"};
  // Whether a point in local coordinates is on the object (groups answer through children).
  virtual bool hitLocal(Point p) const { return localBounds().contains(p); }
  // Visible, or invisible but kept hit-testable.
  bool receivesHits() const { return (isVisible && alpha > 0) || isHitTestable; }

  // Draws the object's own geometry in local coordinates; the renderer has set the transform,
  // the clip and the blend mode. Groups draw nothing themselves.
  virtual void draw(RenderContext&) const {}

 protected:
  // The box of a w x h geometry laid around the anchor point.
  Bounds anchoredBox(double w, double h) const {
    return Bounds{-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
  }
  Color fillColor_ = Color::white();
  Color strokeColor_ = Color::white();
  std::shared_ptr<const Mask> mask_;
  std::optional<Filter> filter_;

 private:
  friend class Group;
  void endLifetime();  // this object and its whole subtree
  Group* parent_ = nullptr;
  Lifetime lifetime_;
};

}  // namespace platform
